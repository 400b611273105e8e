// Tween: animates a value from its current value to an end value over a duration.
//
//   Tween::To([&] { return speed; }, [&](float v) { speed = v; }, 10.0f, 2.0f).SetEase(Ease::Linear);
//   Tween::Move(transform, {0, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   Tween::Kill(transform);
//
// Contract:
// - A tween advances in the tween phase of each frame, with scaled time unless SetUpdate(true)
//   asks for unscaled time. A tween made during the tween phase first moves in the next one.
// - The start value is read at the first update after the delay, not when the tween is made:
//   a value changed in between is where the tween starts.
// - Default ease: out-quad. Default loops: 1. A tween of length 0 completes in its first update
//   with its end value (its loops are ignored).
// - When it has played every loop it writes its end value, calls OnComplete once and is gone.
//   Endless loops (-1) never complete by themselves.
// - Kill(complete = false) stops it where it stands; Kill(true) writes the end value first and
//   calls OnComplete. Tween::Kill(target) does that for every tween whose target is that
//   transform or object (exact match: the transform of an object is a target of its own);
//   tweens inside sequences with that target stop writing while their sequence plays on.
// - A tween whose target (or, for shortcuts, whose transform's object) has been removed stops
//   silently, without OnComplete.
// - Handles are small values; a handle of a finished or killed tween does nothing, also after
//   its storage went to a newer tween.
// - Options are meant to be set right after making the tween, before its first update; a
//   tween's delay and loops are taken when it is put into a sequence.
// - Rotation tweens in RotateMode::Fast take the shorter arc; FastBeyond360 runs each Euler
//   angle from its start reading ([0, 360)) to the value given.
// Shortcuts for UI values (a graphic's alpha, a slider) belong to engine/ui and build on To()
// with SetTarget(component).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenModes.h"

namespace engine {

class Object;
class Transform;
class Sequence;

// Names a tween record: slot and generation (0 never names anything).
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    // ---- Making tweens (in the current world). -----------------------------------------------
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    // The shorter arc to `end`.
    static Tween To(std::function<Quat()> getter, std::function<void(Quat)> setter, Quat end, float duration);

    // Transform shortcuts; each tween's target is the transform.
    static Tween Move(Transform& t, Vec3 end, float duration);    // world position
    static Tween MoveX(Transform& t, float end, float duration);  // one world axis; the others stay free
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vec3 end, float duration);
    static Tween Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    // Turns the world rotation to look at `point` (as the transform stands at the first update).
    static Tween LookAt(Transform& t, Vec3 point, float duration, Vec3 up = kUp);
    static Tween Scale(Transform& t, Vec3 end, float duration);  // local scale
    static Tween Scale(Transform& t, float uniformEnd, float duration);
    // Turns by Euler degrees about the transform's own axes, adding to whatever else turns it.
    static Tween BlendableRotateBy(Transform& t, Vec3 byEuler, float duration);
    // The world's time scale.
    static Tween TimeScale(float end, float duration);

    static Sequence NewSequence();

    // Kill every tween and sequence with this target; returns how many were running.
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens and sequences running in the current world (not counting those inside sequences).
    static int RunningCount();

    // ---- Options (chainable). ----------------------------------------------------------------
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    Tween& SetEase(const AnimationCurve& curve);  // the curve over progress x its last key's time
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(const Transform& target);
    Tween& SetTarget(const Object& target);
    Tween& OnComplete(std::function<void()> callback);

    // ---- Control and state. ------------------------------------------------------------------
    void Kill(bool complete = false);
    // Made and neither completed nor killed.
    bool IsActive() const;
    // One loop's length in seconds (0 for a handle that names nothing).
    float Duration() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    int CompletedLoops() const;

    TweenId Id() const { return id_; }

protected:
    TweenId id_;
};

}  // namespace engine
