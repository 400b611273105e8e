// ContactTracker: which pairs of colliders touch, phase after phase, and the batch of enter and
// exit callbacks that the differences make. Colliders are named by ids (slot and generation), so
// a pair whose collider has since been freed resolves to nothing and is dropped without a call.
// Every list is kept between phases: a steady phase allocates nothing.
// Internal to engine/physics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class ContactTracker {
public:
    using ColliderId = uint64_t;

    // Turns an id back into its collider, or nullptr once that collider is gone.
    class Resolver {
    public:
        virtual Collider* Resolve(ColliderId id) const = 0;

    protected:
        ~Resolver() = default;
    };

    ContactTracker();

    // The pairs touching in this phase are added between BeginPhase and EndPhase, in any order
    // and as often as they are seen.
    void BeginPhase() { touching_.clear(); }
    void AddTouching(ColliderId a, ColliderId b, bool trigger);
    // Compares with the phase before and delivers the differences as one batch (see
    // PhysicsWorld.h for the order and the rules of delivery).
    void EndPhase(const Resolver& resolver);

    size_t PairCount() const { return previous_.size(); }

private:
    struct Pair {
        ColliderId a;  // a < b
        ColliderId b;
        bool trigger;
        bool operator<(const Pair& o) const {
            if (a != o.a) return a < o.a;
            if (b != o.b) return b < o.b;
            return trigger < o.trigger;
        }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    };
    enum class Kind : uint8_t { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter };
    struct Event {
        Collider* first;  // the older collider
        Collider* second;
        uint64_t firstIndex;
        uint64_t secondIndex;
        Kind kind;
        bool operator<(const Event& o) const;
    };

    void AddEvent(const Resolver& resolver, const Pair& pair, bool enter);
    static bool CanReceive(const Collider& collider);
    static void DeliverTo(Collider& self, Collider& other, Kind kind);

    std::vector<Pair> touching_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
};

}  // namespace engine
