// Transform: composition of placements, steps and re-parenting, and the pinned layout.
#include "engine/core/Transform.h"

#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SlotPool.h"
#include "engine/core/TransformFastPath.h"
#include "engine/core/World.h"

namespace engine {

// What the header's comments promise of the lines, and what the fast path and the prefetches
// of physics and the update phase (which ask for the first line only) rely on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // the owner reference: offsets still hold
struct Transform::Layout {
    static_assert(sizeof(Transform) == 4 * kCacheLine, "a transform is four cache lines");
    static_assert(alignof(Transform) == kCacheLine, "a transform starts on a cache line");
    // Line 0: what a move and a reader of the placement or the change stamp touch.
    static_assert(WithinLines(offsetof(Transform, parent_), sizeof(Transform*), 0));
    static_assert(WithinLines(offsetof(Transform, changedAt_), sizeof(uint32_t), 0));
    static_assert(WithinLines(offsetof(Transform, freshChildren_), sizeof(uint32_t), 0));
    static_assert(WithinLines(offsetof(Transform, position_), sizeof(Lanes), 0));
    static_assert(WithinLines(offsetof(Transform, kept_), sizeof(Lanes), 0));
    static_assert(WithinLines(offsetof(Transform, keptOut_), sizeof(Lanes), 0));
    static_assert(alignof(Lanes) == 16 && sizeof(Lanes) == 16, "lanes are loaded whole, aligned");
    // Line 1: what a turn touches, and the cached world rotation and scale.
    static_assert(WithinLines(offsetof(Transform, localRotation_), sizeof(Quat), 1));
    static_assert(WithinLines(offsetof(Transform, localScale_), sizeof(Vec3), 1));
    static_assert(WithinLines(offsetof(Transform, siblingIndex_), sizeof(uint32_t), 1));
    static_assert(WithinLines(offsetof(Transform, worldRotation_), sizeof(Quat), 1));
    static_assert(WithinLines(offsetof(Transform, worldScale_), sizeof(Vec3), 1));
    static_assert(WithinLines(offsetof(Transform, childHoles_), sizeof(uint32_t), 1));
    // Line 2: the world matrix, alone.
    static_assert(offsetof(Transform, world_) == 2 * kCacheLine && sizeof(Mat4) == kCacheLine);
    // Line 3: the hierarchy's bookkeeping.
    static_assert(WithinLines(offsetof(Transform, children_), sizeof(ObjectList), 3));
    static_assert(WithinLines(offsetof(Transform, owner_), sizeof(SceneObject*), 3));
    // A scene object holds its transform and comes from a pool whose slots start a line.
    static_assert(alignof(SceneObject) == SlotPool::kLine, "scene object slots keep transforms on a line");
};
#pragma GCC diagnostic pop

namespace {

// Whether two steps are the same bit for bit.
bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

// `v` turned by `rotation`: the three turned axes scaled and added.
Vec3 Turned(const Quat& rotation, const Vec3& v) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return turn[0] * v.x + turn[1] * v.y + turn[2] * v.z;
}

}  // namespace

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(size_t index) const {
    CompactChildren();
    return children_.at(index)->GetTransform();
}

// The index is the slot in the list with holes counted, not the rank among live objects; Compact
// brings the two together again.
void Transform::Append(ObjectList& list, std::unique_ptr<SceneObject> object) {
    object->GetTransform().siblingIndex_ = static_cast<uint32_t>(list.size());
    list.push_back(std::move(object));
}

// The stored index finds the slot without a search. An object that is not in this list fails the
// pointer check and gives nullptr, with the list untouched.
std::unique_ptr<SceneObject> Transform::TakeOut(ObjectList& list, uint32_t& holes, SceneObject& object) {
    const size_t at = object.GetTransform().siblingIndex_;
    if (at >= list.size() || list[at].get() != &object) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(list[at]);
    // Trimming may take older holes too: taking C out of [A, hole, C] raises the count to 2, then
    // pops both slots, which leaves [A] and 0 holes.
    ++holes;
    // The last entry is never a hole.
    while (!list.empty() && !list.back()) {
        list.pop_back();
        --holes;
    }
    // With 40 slots, 20 holes stay and the 21st closes them all, so the cost of a pass is spread
    // over many removals. The floor of 16 spares short lists.
    if (holes > 16 && holes * 2 > list.size()) Compact(list, holes);
    return owned;
}

// Slides live entries down in order and renumbers them: [A, hole, C] becomes [A, C], with C at
// index 1. Since `to` never passes `from`, a move lands only in an empty slot.
void Transform::Compact(ObjectList& list, uint32_t& holes) {
    size_t to = 0;
    for (size_t from = 0; from < list.size(); ++from) {
        if (!list[from]) continue;
        list[from]->GetTransform().siblingIndex_ = static_cast<uint32_t>(to);
        if (to != from) list[to] = std::move(list[from]);
        ++to;
    }
    list.resize(to);
    holes = 0;
}

// Walks down one name at a time and takes the first child that matches, without going back to try
// a later sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        // The loop below reads the name of each entry, so no hole may remain.
        cur->CompactChildren();
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& c : cur->children_) {
            if (c->Name() == part) {
                next = &c->GetTransform();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

size_t Transform::GetSiblingIndex() const {
    // A root gives 0 whatever its place among the scene's roots.
    if (!parent_) return 0;
    // Holes before this child would otherwise count towards its index.
    parent_->CompactChildren();
    return siblingIndex_;
}

// A transform counts as a child of itself, which lets SetParent refuse itself as a parent with the
// same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error(
            "SetParent: a transform cannot become a child of its own descendant; parent left unchanged",
            &owner_);
        return;
    }
    World* world = World::Current();
    if (!world) return;
    // Read before Reparent, while the old parent still determines them.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    world->Reparent(owner_, parent);
    if (keepWorld) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.0f);
        // A parent scale near zero cannot be divided out, so the world scale is then taken as the
        // local one. Otherwise a world scale of 6 under a parent scale of 2 gives 3.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        localScale_ = Vec3(safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                           safeDiv(scale.z, parentScale.z));
    }
    // Covers the scale, written straight to its field above, and the case without keepWorld, where
    // no setter ran here.
    MarkChanged();
}

void Transform::SetLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    MarkTurned();
}

void Transform::SetLocalEulerAngles(const Vec3& e) {
    localRotation_ = EulerToQuat(e);
    MarkTurned();
}

void Transform::MarkTurned() {
    kept_.w &= ~kKept;
    MarkChanged();
}

void Transform::LinkParent(Transform* parent) {
    parent_ = parent;
    kept_.w &= ~kKept;
}

void Transform::MarkStale() {
    kept_.w |= kStale;
    // The count is never below the number of fresh children, so once that many were marked the
    // rest are stale already and need not be looked at.
    uint32_t fresh = freshChildren_;
    if (fresh == 0) return;
    freshChildren_ = 0;
    for (const auto& c : children_) {
        if (c && !c->transform_.WorldStale()) {
            c->transform_.MarkStale();
            if (--fresh == 0) break;
        }
    }
}

void Transform::RefreshWorld() const {
    // Translation times rotation times scale, written out: the turned axes scaled, then the place.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Mat4 local(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f),
                     Vec4(r[2] * localScale_.z, 0.0f), Vec4(position_.v, 1.0f));
    if (parent_) {
        const Transform& p = *parent_;
        if (p.WorldStale()) p.RefreshWorld();
        world_ = p.world_ * local;
        worldRotation_ = glm::normalize(p.worldRotation_ * localRotation_);
        worldScale_ = p.worldScale_ * localScale_;
        ++p.freshChildren_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    kept_.w &= ~kStale;
}

Mat4 Transform::LocalToWorld() const {
    return WorldMatrix();
}

Mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
    return parent_ ? Vec3(parent_->WorldMatrix() * Vec4(position_.v, 1.0f)) : position_.v;
}

void Transform::SetPosition(const Vec3& p) {
    position_.v = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quat Transform::Rotation() const {
    if (!parent_) return localRotation_;
    if (WorldStale()) RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& r) {
    // World rotation is parent times local, so the parent's inverse goes on the left. With both
    // turns about one axis, a parent at 90 degrees and a wanted 120 leave 30 locally.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
    MarkTurned();
}

Vec3 Transform::LossyScale() const {
    if (!parent_) return localScale_;
    if (WorldStale()) RefreshWorld();
    return worldScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(WorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(WorldToLocal() * Vec4(p, 1.0f));
}

void Transform::TranslateInOwnSpace(const Vec3& v) {
    // A stale root whose kept step is `v` bit for bit: one compare of the step and the flags
    // together, one add of the kept turned step, and the stamp (stale already: nothing more to
    // mark). Everything else goes the long way.
    if (AddKeptStep(v, kStale | kKept, kept_, position_, keptOut_)) {
        changedAt_ = epoch_;
        return;
    }
    TranslateInOwnSpaceAnew(v);
}

// Apart, so that the kept step above is a leaf that saves no registers.
[[gnu::noinline]] void Transform::TranslateInOwnSpaceAnew(const Vec3& v) {
    if (parent_) return SetPosition(Position() + Rotation() * v);
    // A root that was read since its last step (so it has to be marked), or one whose kept step
    // is another or worthless: the step is turned anew unless it is the kept one, and kept.
    if (!(kept_.w & kKept) || !SameBits(v, kept_.v)) {
        kept_.v = v;
        keptOut_.v = Turned(localRotation_, v);
        kept_.w |= kKept;
    }
    position_.v += keptOut_.v;
    MarkChanged();
}

void Transform::Rotate(const Vec3& euler, Space space) {
    Quat q = EulerToQuat(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies
        // the world rotation on the left.
        localRotation_ = glm::normalize(localRotation_ * q);
        MarkTurned();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    float len = glm::length(axis);
    // An axis of almost no length gives no direction and cannot be normalized by the division
    // below.
    if (len < 1e-9f) return;
    Quat q = glm::angleAxis(glm::radians(degrees), axis / len);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        MarkTurned();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(const Vec3& point, const Vec3& up) {
    Vec3 dir = point - Position();
    // At the point itself there is no direction to face, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

}  // namespace engine
