// EasingsHelper: the three eases.
#include "routines/EasingsHelper.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kElasticStep = 2.0943952f;  // a third of a full turn
constexpr float kBounce = 7.5625f;
constexpr float kBounceSpan = 2.75f;
}  // namespace

float EasingsHelper::EaseValue(float x, EaseType ease) {
    switch (ease) {
        case EaseType::easeInOutSine:
            return easeInOutSine(x);
        case EaseType::easeOutBounce:
            return easeOutBounce(x);
        case EaseType::easeOutElastic:
            return easeOutElastic(x);
        default:
            return x;
    }
}

float EasingsHelper::easeInOutSine(float x) {
    return (std::cos(kPi * x) - 1.0f) * -0.5f;
}

float EasingsHelper::easeOutBounce(float x) {
    if (x < 1.0f / kBounceSpan) return kBounce * x * x;
    if (x < 2.0f / kBounceSpan) {
        const float u = x - 1.5f / kBounceSpan;
        return 0.75f + u * (u * kBounce);
    }
    // This threshold is compared in double precision; the others in single.
    if (static_cast<double>(x) < 2.5 / 2.75) {
        const float u = x - 2.25f / kBounceSpan;
        return 0.9375f + u * (u * kBounce);
    }
    const float u = x - 2.625f / kBounceSpan;
    return 0.984375f + u * (u * kBounce);
}

float EasingsHelper::easeOutElastic(float x) {
    // No special case at the ends: the value at 1 overshoots by about 0.0005.
    return 1.0f + std::pow(2.0f, -10.0f * x) * std::sin((10.0f * x - 0.75f) * kElasticStep);
}
