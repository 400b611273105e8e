// Transform: placement of a scene object and its place in the hierarchy.
// Local position, rotation and scale are stored; the world matrix, rotation and scale are kept
// composed from the parents and recomposed on the first read after a change. A change marks the
// cached world values of the transform and everything below it stale, once: the marking stops at
// what is already stale, so reading in between costs nothing extra and moving again before
// anything was read costs one flag test. Children are owned here, in content order.
// Every change of a placement stamps the transform with the current change epoch: a reader such
// as physics starts an epoch after it has looked, and later asks ChangedSince(that epoch) (which
// looks at the ancestors too) instead of composing and comparing every pose. A transform starts
// on a cache line, and what a frame touches of it is packed into the first lines (see the
// members). Depends on: math/Space.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Space.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

class SceneObject;

enum class Space { World, Self };

class alignas(64) Transform {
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
    const Vec3& LocalPosition() const { return localPosition_; }
    const Quat& LocalRotation() const { return localRotation_; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    void SetLocalRotation(const Quat& r) {
        localRotation_ = glm::normalize(r);
        MarkTurned();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkChanged();
    }
    Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) {
        localRotation_ = EulerToQuat(e);
        MarkTurned();
    }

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

    void Translate(const Vec3& v, Space space = Space::Self) {
        if (space == Space::Self && QuickStep(v)) return;
        if (parent_) return TranslateUnderParent(v, space);
        // A root's local placement is its world placement.
        if (space == Space::Self) {
            if (!SameBits(v, stepKey_.step)) TurnStep(v);
            localPosition_ += stepOut_.step;
        } else {
            localPosition_ += v;
        }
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

    void TranslateUnderParent(const Vec3& v, Space space);
    void MarkChanged() {
        changedAt_ = epoch_;
        if (worldStale_) return;
        if (parent_ && parent_->freshChildren_ > 0) --parent_->freshChildren_;
        MarkStale();
    }
    void MarkTurned() {
        if (!parent_) TurnStep(stepKey_.step);
        MarkChanged();
    }
    // Hangs this transform under `parent` (nullptr: a root) as far as the transform itself knows.
    // A child that becomes a root turns its kept step by its rotation (a root's is turned already).
    void LinkParent(Transform* parent) {
        const bool wasChild = parent_ != nullptr;
        parent_ = parent;
        stepKey_.standing = Standing();
        if (!parent_ && wasChild) TurnStep(stepKey_.step);
    }
    // What the kept step's fourth word says of the transform.
    enum : uint32_t { kStaleRoot = 0, kFreshRoot = 1, kChild = 2 };
    uint32_t Standing() const { return parent_ ? kChild : worldStale_ ? kStaleRoot : kFreshRoot; }
    // A root's step in its own space that is the same as the last (bit for bit): the kept turned
    // step is added and the change stamped. On a root whose world values are stale already (every
    // step of a walk nobody looks at between steps) that is all a move does, and it is decided by
    // comparing four words at once; a fresh root also marks itself stale. Without SSE2 the same
    // is done lane by lane, with the same result. False: take the long way.
    bool QuickStep(const Vec3& v) {
#if defined(__SSE2__)
        const __m128 in = _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v.x)),
                                        _mm_load_ss(&v.z));
        const __m128i key = _mm_load_si128(reinterpret_cast<const __m128i*>(&stepKey_));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(in), key));
        if (same != 0xFFFF) [[unlikely]] {
            if ((same & 0x0FFF) != 0x0FFF || stepKey_.standing != kFreshRoot) return false;
            AddKeptStep();
            changedAt_ = epoch_;
            MarkStale();
            return true;
        }
#else
        if (stepKey_.standing == kChild || !SameBits(v, stepKey_.step)) return false;
        if (stepKey_.standing == kFreshRoot) {
            AddKeptStep();
            changedAt_ = epoch_;
            MarkStale();
            return true;
        }
#endif
        AddKeptStep();
        changedAt_ = epoch_;
        return true;
    }
    void AddKeptStep() {
#if defined(__SSE2__)
        // The position as four lanes (the fourth 0) plus the turned step's: three lanes are the
        // sums a lane-by-lane addition gives.
        __m128 p =
            _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&localPosition_.x)),
                          _mm_load_ss(&localPosition_.z));
        p = _mm_add_ps(p, _mm_load_ps(&stepOut_.step.x));
        _mm_storel_pi(reinterpret_cast<__m64*>(&localPosition_.x), p);
        _mm_store_ss(&localPosition_.z, _mm_movehl_ps(p, p));
#else
        localPosition_ += stepOut_.step;
#endif
    }
    // Whether two steps are the same bit for bit, with one branch.
    static bool SameBits(const Vec3& a, const Vec3& b) {
        uint64_t axy, bxy;
        uint32_t az, bz;
        std::memcpy(&axy, &a.x, sizeof(axy));
        std::memcpy(&bxy, &b.x, sizeof(bxy));
        std::memcpy(&az, &a.z, sizeof(az));
        std::memcpy(&bz, &b.z, sizeof(bz));
        return ((axy ^ bxy) | (az ^ bz)) == 0;
    }
    // Marks this transform and every fresh one below it stale (what is stale already has a stale
    // subtree, so the walk stops there, and it does not look at the children when none of them
    // is fresh).
    void MarkStale();
    // Recomposes the cached world values from the parent's (recomposing those first if stale).
    void RefreshWorld() const;
    // Turns `v` by the local rotation into stepOut_, the three turned axes scaled and added, and
    // remembers it in stepKey_. A root keeps stepOut_ turned by its present rotation: every turn
    // of a root turns the kept step again, and so does becoming a root.
    void TurnStep(const Vec3& v);
    const Mat4& WorldMatrix() const {
        if (worldStale_) RefreshWorld();
        return world_;
    }

    // One per physics step: 32 bits outlast any run.
    static inline uint32_t epoch_ = 1;

    // Laid out by cache line (the transform starts on one, see the class): a move reads and
    // writes only the first; composing the world values reads the first two and writes the
    // second and third; the hierarchy's bookkeeping, which no frame reads, comes last.
    // Line 0: what a move touches, a root's step in either space included.
    Transform* parent_ = nullptr;
    Vec3 localPosition_{0.0f};
    mutable bool worldStale_ = true;  // world_, worldRotation_ and worldScale_ need recomposing
    uint32_t changedAt_ = epoch_;     // a new transform counts as changed
    // The last step taken in self space (bit for bit), and a fourth word that tells a stale
    // root, a fresh root and a child apart (Standing, kept with parent_ and worldStale_).
    struct alignas(16) StepKey {
        Vec3 step{0.0f};
        uint32_t standing = kStaleRoot;  // a new transform is a stale root
    };
    mutable StepKey stepKey_;
    // What the local rotation turned the step into (for a root, the present rotation: the
    // identity leaves the zero step as it is), with a fourth lane of 0 for adding four lanes.
    struct alignas(16) StepOut {
        Vec3 step{0.0f};
        float zero = 0.0f;
    };
    StepOut stepOut_;
    // Line 1: the rest of the local placement and the composed rotation and scale.
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
    // How many children have fresh world values (at least that many: a child freed while fresh
    // is not taken off, which only costs a look at the children).
    mutable uint32_t freshChildren_ = 0;
    // Cached world values, see worldStale_.
    mutable Quat worldRotation_ = IdentityQuat();
    mutable Vec3 worldScale_{1.0f};
    uint32_t siblingIndex_ = 0;  // in the parent's children or the scene's roots
    // Line 2.
    mutable Mat4 world_{1.0f};
    // Line 3.
    SceneObject& owner_;
    ObjectList children_;  // may hold holes (nullptr), see above
    uint32_t childHoles_ = 0;
};

}  // namespace engine
