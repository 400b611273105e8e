// AnimationCurve: Hermite evaluation.
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

// Keeps keys sorted by time and blends between the two around the requested time. The constructor
// sorts and AddKey inserts in place, because Evaluate's binary search needs that order. Keys with
// equal times keep the order in which they were given.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() {
    return Linear(0, 0, 1, 1);
}
AnimationCurve AnimationCurve::EaseInOut() {
    return EaseInOut(0, 0, 1, 1);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope becomes 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Written as !(t > front) so that a NaN time reads the first key instead of running off the end.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    // The two clamps above leave `t` strictly inside the curve, so `hi` is neither the first key
    // nor the end.
    const Keyframe& k1 = *hi;
    const Keyframe& k0 = *(hi - 1);
    float d = k1.time - k0.time;
    if (d <= 0.0f) return k1.value;
    // Linear(0, 0, 2, 4) at t = 1 has slope 2, d = 2 and s = 0.5: 0 + 0.5 + 2 - 0.5 = 2.
    float s = (t - k0.time) / d;
    float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * d * k0.outTangent +
           (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * d * k1.inTangent;
}

}  // namespace engine
