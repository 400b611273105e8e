// TweenDrivers: what a tween writes. Each driver reads its start value in Begin (the tween's
// first update), writes the value at an eased progress in Apply, and moves its start and end
// on by one loop for incremental loops. A tween record holds one of them in a variant, so
// running tweens never allocate.
#pragma once

#include <functional>
#include <variant>

#include "engine/core/SceneObject.h"  // Transform, complete
#include "engine/math/Color.h"
#include "engine/math/Space.h"

namespace engine {

namespace tween_detail {

// Unclamped, as Lerp, but inline: this runs for every tween in every frame.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Interpolate(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Interpolate(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, t);
}
inline Quat Interpolate(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, b, t);
}

// One more loop of an incremental tween: the change is added again. `direction` is +1 for the
// next loop, -1 to step back to the previous one (a sequence playing backwards).
template <class T>
void ShiftLoop(T& start, T& end, int direction) {
    T change = end - start;
    if (direction < 0) change = -change;
    start = start + change;
    end = end + change;
}
inline void ShiftLoop(Color& start, Color& end, int direction) {
    const float d = static_cast<float>(direction);
    Color change(d * (end.r - start.r), d * (end.g - start.g), d * (end.b - start.b), d * (end.a - start.a));
    start = Color(start.r + change.r, start.g + change.g, start.b + change.b, start.a + change.a);
    end = Color(end.r + change.r, end.g + change.g, end.b + change.b, end.a + change.a);
}
inline void ShiftLoop(Quat& start, Quat& end, int direction) {
    Quat change = glm::normalize(end * glm::inverse(start));
    if (direction < 0) change = glm::inverse(change);
    start = glm::normalize(change * start);
    end = glm::normalize(change * end);
}

}  // namespace tween_detail

// Any value reached through a getter and a setter (also the transform shortcuts).
// What a frame uses (the ends and the setter) comes first.
template <class T>
struct ValueDriver {
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T from, T to)
        : start(from), end(to), set(std::move(setter)), get(std::move(getter)) {}

    T start{};
    T end{};
    std::function<void(T)> set;
    std::function<T()> get;

    void Begin() { start = get(); }
    void Apply(float eased) { set(tween_detail::Interpolate(start, end, eased)); }
    void ShiftLoop(int direction) { tween_detail::ShiftLoop(start, end, direction); }
};

// Turns a transform (world rotation) to look at a point; the end is taken at the first update.
struct LookAtDriver {
    Transform* transform = nullptr;
    Vec3 point{0.0f};
    Vec3 up = kUp;
    Quat start = IdentityQuat();
    Quat end = IdentityQuat();

    void Begin() {
        start = transform->Rotation();
        Vec3 dir = point - transform->Position();
        end = glm::length(dir) > 1e-6f ? LookRotation(dir, up) : start;
    }
    void Apply(float eased) { transform->SetRotation(tween_detail::Interpolate(start, end, eased)); }
    void ShiftLoop(int) {}
};

// Turns a transform about its own axes by Euler degrees, writing only the change since its last
// write, so that several of them (and absolute tweens) blend on one transform.
struct BlendRotateDriver {
    Transform* transform = nullptr;
    Vec3 byEuler{0.0f};
    Quat applied = IdentityQuat();  // the part of the turn written so far

    void Begin() { applied = IdentityQuat(); }
    void Apply(float eased) {
        Quat want = EulerToQuat(byEuler * eased);
        transform->SetLocalRotation(transform->LocalRotation() * glm::inverse(applied) * want);
        applied = want;
    }
    // Incremental: the turn made so far stays and the next loop turns on from there.
    void ShiftLoop(int direction) { applied = direction > 0 ? IdentityQuat() : EulerToQuat(byEuler); }
};

using TweenDriver = std::variant<std::monostate, ValueDriver<float>, ValueDriver<Vec2>, ValueDriver<Vec3>,
                                 ValueDriver<Color>, ValueDriver<Quat>, LookAtDriver, BlendRotateDriver>;

}  // namespace engine
