// Transform: placement of a scene object and its place in the hierarchy.
// Local position, rotation and scale are stored; the world matrix, rotation and scale are kept
// composed from the parents and recomposed on the first read after a change. A change marks the
// cached world values of the transform and everything below it stale, once: the marking stops at
// what is already stale, so reading in between costs nothing extra and moving again before
// anything was read costs one flag test. Children are owned here, in content order.
// Every change of a placement stamps the transform with the current change epoch: a reader such
// as physics starts an epoch after it has looked, and later asks ChangedSince(that epoch) (which
// looks at the ancestors too) instead of composing and comparing every pose. A transform starts
// on a cache line; the parent, the local position, the change stamp and the flags (all that a
// move touches) fill the first, the local rotation and scale the second (see the members).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/math/Space.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class alignas(kCacheLine) Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return owner_; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    Transform& Root();
    size_t ChildCount() const {
        CompactChildren();
        return children_.size();
    }
    Transform& GetChild(size_t index) const;
    // The child at a "/"-separated path of names, or nullptr.
    Transform* Find(std::string_view path) const;
    size_t GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;
    // Moves this object under `parent` (nullptr: a root of its scene). With keepWorld the world
    // position, rotation and (as far as possible) scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);

    // Local placement.
    const Vec3& LocalPosition() const { return position_.v; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        position_.v = p;
        MarkChanged();
    }
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkChanged();
    }
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e);

    // World placement.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& r);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& r) {
        SetPosition(p);
        SetRotation(r);
    }

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    void SetForward(const Vec3& f) { SetRotation(LookRotation(f, kUp)); }

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

    // Space::Self steps along the transform's own axes, Space::World along the world's. A root
    // that repeats its last step in its own space, with no turn and no read in between, costs
    // about what a step in world space costs (Transform.cpp).
    void Translate(const Vec3& v, Space space = Space::Self) {
        if (space == Space::Self) return TranslateInOwnSpace(v);
        if (parent_) return SetPosition(Position() + v);
        // A root's local placement is its world placement.
        position_.v += v;
        MarkChanged();
    }
    // Euler degrees; Space::Self turns about the local axes, Space::World about the world's.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);

    // Change epochs (one counter for the process). NextChangeEpoch starts a new one and returns it.
    static uint64_t NextChangeEpoch() { return ++epoch_; }
    // Whether this placement, an ancestor's or the parent changed in `epoch` or later. A change
    // stamps only the transform itself, so a move costs the same however much hangs below it;
    // the few readers (colliders and bodies) look up their short chain of ancestors instead.
    bool ChangedSince(uint64_t epoch) const {
        for (const Transform* t = this; t; t = t->parent_) {
            if (t->changedAt_ >= epoch) return true;
        }
        return false;
    }

private:
    friend class World;
    friend class SceneObject;
    friend class Scene;

    // Lists of children and of a scene's roots. Taking an object out leaves a hole (so that it
    // costs the same wherever the object stands, and the order holds); holes are closed before
    // the list is read by index, and whenever they outnumber the objects.
    using ObjectList = std::vector<std::unique_ptr<SceneObject>>;
    static void Append(ObjectList& list, std::unique_ptr<SceneObject> object);
    static std::unique_ptr<SceneObject> TakeOut(ObjectList& list, uint32_t& holes, SceneObject& object);
    static void Compact(ObjectList& list, uint32_t& holes);
    void CompactChildren() const {
        if (childHoles_ > 0) Compact(const_cast<ObjectList&>(children_), const_cast<uint32_t&>(childHoles_));
    }

    // The static_asserts that pin the layout below (Transform.cpp).
    struct Layout;

    // A step in its own space: the kept one if it is that, else one taken the long way.
    void TranslateInOwnSpace(const Vec3& v);
    void TranslateInOwnSpaceAnew(const Vec3& v);
    bool WorldStale() const { return (kept_.w & kStale) != 0; }
    void MarkChanged() {
        changedAt_ = epoch_;
        if (WorldStale()) return;
        if (parent_ && parent_->freshChildren_ > 0) --parent_->freshChildren_;
        MarkStale();
    }
    // A turn marks a change like any other move, and makes a kept step of a root worthless.
    void MarkTurned();
    // Hangs this transform under `parent` (nullptr: a root) as far as the transform itself knows.
    void LinkParent(Transform* parent);
    // Marks this transform and every fresh one below it stale (what is stale already has a stale
    // subtree, so the walk stops there, and it does not look at the children when none of them
    // is fresh).
    void MarkStale();
    // Recomposes the cached world values from the parent's (recomposing those first if stale).
    void RefreshWorld() const;
    const Mat4& WorldMatrix() const {
        if (WorldStale()) RefreshWorld();
        return world_;
    }

    // One per physics step: 32 bits outlast any run.
    static inline uint32_t epoch_ = 1;

    // A 3-vector and a fourth lane, 16 bytes on a 16-byte boundary, so that a step can load,
    // compare and add it whole.
    struct alignas(16) Lanes {
        Vec3 v{0.0f};
        uint32_t w = 0;
    };
    // What kept_.w says of the transform.
    enum : uint32_t {
        kStale = 1,  // world_, worldRotation_ and worldScale_ need recomposing
        // kept_.v and keptOut_ hold the root's last step in its own space, for the present
        // rotation (a turn or a new parent makes them worthless)
        kKept = 2,
    };

    // Laid out by cache line (the transform starts on one, see the class): a move and a reader
    // of the local position or the change stamp touch only the first, a turn the second;
    // composing the world values reads the first two and writes the second and third. The
    // hierarchy's bookkeeping, which no frame reads, fills the last.
    // Line 0: the parent, the local position, the change stamp, the flags and the kept step.
    Transform* parent_ = nullptr;
    uint32_t changedAt_ = epoch_;  // a new transform counts as changed
    // How many children have fresh world values (at least that many: a child freed while fresh
    // is not taken off, which only costs a look at the children).
    mutable uint32_t freshChildren_ = 0;
    Lanes position_;  // the local position, and a lane kept at zero
    // A root's last step in its own space (bit for bit), and the flags (see above).
    mutable Lanes kept_{Vec3(0.0f), kStale};
    Lanes keptOut_;  // that step turned, and a lane kept at zero
    // Line 1: the local rotation and scale, and the cached world rotation and scale.
    alignas(kCacheLine) Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
    uint32_t siblingIndex_ = 0;  // in the parent's children or the scene's roots
    mutable Quat worldRotation_ = IdentityQuat();
    mutable Vec3 worldScale_{1.0f};
    uint32_t childHoles_ = 0;
    // Line 2: the cached world matrix.
    alignas(kCacheLine) mutable Mat4 world_{1.0f};
    // Line 3: the hierarchy.
    alignas(kCacheLine) ObjectList children_;  // may hold holes (nullptr), see above
    SceneObject& owner_;
};

}  // namespace engine
