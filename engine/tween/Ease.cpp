// Ease: the formulas of every ease, on progress in [0, 1].
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns a tween's progress into eased progress, by formula or by curve. The first Evaluate clamps
// its input and picks the formula, and the helpers above it rely on that range. Most in-out eases
// come from InOut, which builds both halves from the "in" shape alone. The overshoot argument
// changes meaning with the ease: pull for back, amplitude for elastic, number of half-flashes for
// flash.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Since n is d squared, the first parabola reaches 1 exactly at t = 1/d. The others are shifted to
// their own lowest point and raised: t = 0.5 falls in the second, giving 7.5625 * 0.04545^2 +
// 0.75, about 0.766.
float OutBounce(float t) {
    // Four parabolas of shrinking height, each touching 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return (t -= 1.5f / d, n * t * t + 0.75f);
    if (t < 2.5f / d) return (t -= 2.25f / d, n * t * t + 0.9375f);
    return (t -= 2.625f / d, n * t * t + 0.984375f);
}

// The amplitude and phase shift shared by the elastic eases.
void ElasticShape(float amplitude, float period, float& a, float& s) {
    a = amplitude;
    // asin(1 / a) needs a to be at least 1. The shift makes a * sin(s * 2pi / period) equal 1, so
    // the wave meets the end value; at a = 1 that is a quarter period.
    if (a < 1.0f) {
        a = 1.0f;
        s = period / 4.0f;
    } else {
        s = period / kTwoPi * std::asin(1.0f / a);
    }
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned exactly because the decay never reaches zero: at t = 0 it is still
    // 2^-10.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    t -= 1.0f;
    return -(a * std::exp2(10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

// One half-flash: progress u in [0, 1] of a rise from 0 to 1 in the ease's shape.
float HalfFlash(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash:
            return u * u;
        case Ease::OutFlash:
            return u * (2.0f - u);
        // Both pieces meet at 0.5; at u = 0.75 the second gives -1 + 2.5 * 0.75 = 0.875.
        case Ease::InOutFlash:
            return u < 0.5f ? 2.0f * u * u : -1.0f + (4.0f - 2.0f * u) * u;
        default:
            return u;
    }
}

float FlashEase(Ease ease, float t, float count) {
    const int n = std::max(1, static_cast<int>(count));
    const float scaled = t * static_cast<float>(n);
    // The cap keeps t = 1 in the last half-flash with u = 1. With count 3 and a linear shape, t =
    // 0.4 scales to 1.2, so k = 1, u = 0.2 and the result is 0.8.
    int k = std::min(n - 1, static_cast<int>(scaled));  // which half-flash
    float u = HalfFlash(ease, scaled - static_cast<float>(k));
    return k % 2 == 0 ? u : 1.0f - u;  // even half-flashes rise, odd ones fall
}

template <class F>
float InOut(float t, F in) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // Besides holding the ends, the clamp keeps the circular eases from taking the root of a
    // negative number.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return Power(x, 3); });
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return Power(x, 4); });
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return Power(x, 5); });

        case Ease::InExpo:
            // 2^-10 is not 0, so the start is a case of its own; OutExpo does the same for its
            // end.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);

        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });

        case Ease::InBack:
            // Negative while t is below overshoot / (overshoot + 1), about 0.63 by default.
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            // InOut halves the dip, so the overshoot is enlarged first: 1.70158 becomes about
            // 2.595, and the dip stays near 0.1.
            const float s = overshoot * 1.525f;
            return InOut(t, [s](float x) { return x * x * ((s + 1.0f) * x - s); });
        }

        case Ease::InElastic:
            return InElastic(t, overshoot, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            const float p = period > 0.0f ? period : 0.45f;
            return t < 0.5f ? InElastic(2.0f * t, overshoot, p) / 2.0f
                            : 0.5f + OutElastic(2.0f * t - 1.0f, overshoot, p) / 2.0f;
        }

        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });

        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            // The default overshoot of 1.70158 truncates to a single half-flash.
            return FlashEase(ease, t, overshoot);
    }
    return t;
}

float Evaluate(const AnimationCurve& curve, float t) {
    if (curve.Empty()) return std::clamp(t, 0.0f, 1.0f);
    // Progress is scaled to the curve's own time: with a duration of 2, t = 0.25 reads the curve
    // at 0.5.
    return curve.Evaluate(std::clamp(t, 0.0f, 1.0f) * curve.Duration());
}

}  // namespace engine
