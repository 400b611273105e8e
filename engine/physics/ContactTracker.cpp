// ContactTracker: the phase-to-phase comparison of touching pairs and the delivery of one batch.
// Exits go before enters so that a collider moving from one volume into the next hears of the
// first ending before the second beginning.
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

ContactTracker::ContactTracker() {
    touching_.reserve(256);
    previous_.reserve(256);
    events_.reserve(64);
}

void ContactTracker::AddTouching(ColliderId a, ColliderId b, bool trigger) {
    if (a == b) return;
    if (b < a) std::swap(a, b);
    touching_.push_back({a, b, trigger});
}

bool ContactTracker::Event::operator<(const Event& o) const {
    const bool exit = kind == Kind::TriggerExit || kind == Kind::CollisionExit;
    const bool otherExit = o.kind == Kind::TriggerExit || o.kind == Kind::CollisionExit;
    if (exit != otherExit) return exit;
    if (firstIndex != o.firstIndex) return firstIndex < o.firstIndex;
    if (secondIndex != o.secondIndex) return secondIndex < o.secondIndex;
    return kind < o.kind;
}

void ContactTracker::AddEvent(const Resolver& resolver, const Pair& pair, bool enter) {
    Collider* a = resolver.Resolve(pair.a);
    Collider* b = resolver.Resolve(pair.b);
    if (!a || !b) return;  // one of them is gone: the pair ends without a word
    if (b->CreationIndex() < a->CreationIndex()) std::swap(a, b);
    Kind kind = pair.trigger ? (enter ? Kind::TriggerEnter : Kind::TriggerExit)
                             : (enter ? Kind::CollisionEnter : Kind::CollisionExit);
    events_.push_back({a, b, a->CreationIndex(), b->CreationIndex(), kind});
}

void ContactTracker::EndPhase(const Resolver& resolver) {
    std::sort(touching_.begin(), touching_.end());
    touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());

    events_.clear();
    size_t i = 0, k = 0;
    while (i < previous_.size() || k < touching_.size()) {
        if (k == touching_.size() || (i < previous_.size() && previous_[i] < touching_[k])) {
            AddEvent(resolver, previous_[i++], false);
        } else if (i == previous_.size() || touching_[k] < previous_[i]) {
            AddEvent(resolver, touching_[k++], true);
        } else {
            ++i;
            ++k;
        }
    }
    previous_.swap(touching_);
    touching_.clear();
    if (events_.empty()) return;
    std::sort(events_.begin(), events_.end());

    // Callbacks may disable, deactivate or remove anything; removal waits for the end of the
    // frame, so every collider of the batch stays in memory while it is delivered.
    for (const Event& e : events_) {
        DeliverTo(*e.first, *e.second, e.kind);
        DeliverTo(*e.second, *e.first, e.kind);
    }
    events_.clear();
}

bool ContactTracker::CanReceive(const Collider& c) {
    const SceneObject& o = c.GetSceneObject();
    return c.IsEnabled() && !c.IsMarkedForRemoval() && o.ActiveInHierarchy() && !o.IsMarkedForRemoval();
}

void ContactTracker::DeliverTo(Collider& self, Collider& other, Kind kind) {
    const auto& components = self.GetSceneObject().Components();
    // Components added by a callback hear of the next batch, not of this one.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        if (!CanReceive(self)) return;  // an earlier callback switched this side off
        Component& c = *components[i];
        if (c.IsMarkedForRemoval()) continue;
        switch (kind) {
            case Kind::TriggerEnter:
                c.OnOverlapBegin(other);
                break;
            case Kind::TriggerExit:
                c.OnOverlapEnd(other);
                break;
            case Kind::CollisionEnter:
                c.OnContactBegin(other);
                break;
            case Kind::CollisionExit:
                c.OnContactEnd(other);
                break;
        }
    }
}

}  // namespace engine
