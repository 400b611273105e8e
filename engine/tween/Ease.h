// Ease: the shapes that map a tween's progress (0 to 1 in time) onto its value progress.
// The standard set (linear; sine, quad, cubic, quart, quint, expo, circ, back, elastic and
// bounce, each in, out and in-out) plus the flash eases, and a keyframed curve as an ease.
// Every ease gives 0 at 0 and 1 at 1, except an even number of flashes, which ends back at 0.
// Back and elastic overshoot outside [0, 1] on purpose.
#pragma once

#include "engine/math/AnimationCurve.h"

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// Back's overshoot, and the amplitude of elastic eases, unless a tween says otherwise.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased value of progress t (expected in [0, 1]; clamped).
// - overshootOrAmplitude: how far back eases pull past their ends; the amplitude of elastic
//   eases (below 1 counts as 1); for flash eases the number of half-flashes (truncated, at
//   least 1): odd counts end at 1, even counts end back at 0.
// - period: the period of elastic eases as a fraction of the duration (0: 0.3, or 0.45 for
//   in-out). Other eases ignore it.
// Flash eases go 0 -> 1 -> 0 -> ... in equal half-flashes; each half-flash has a linear
// (Flash), in-quad (InFlash), out-quad (OutFlash) or in-out-quad (InOutFlash) shape.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// A curve as an ease: the curve at progress x its last key's time (an empty curve gives t).
float Evaluate(const AnimationCurve& curve, float t);

}  // namespace engine
