// AnimationCurve: a keyframed curve. Keys (time, value, in tangent, out tangent); cubic Hermite
// between neighbouring keys; clamped to the first and last key's value outside them.
// With s = (t - t0) / d and d = t1 - t0:
//   value = (2s^3 - 3s^2 + 1) v0 + (s^3 - 2s^2 + s) d out0 + (-2s^3 + 3s^2) v1 + (s^3 - s^2) d in1.
// Evaluation is a binary search over the keys and never allocates.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys (0, 0) and (1, 1) with tangent 1: the value at x is x.
    static AnimationCurve Linear();
    // Keys (0, 0) and (1, 1) with tangent 0: the value at x is 3x^2 - 2x^3.
    static AnimationCurve EaseInOut();
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Hermite from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(const Keyframe& key);  // kept sorted by time
    bool Empty() const { return keys_.empty(); }
    // Time of the last key (0 when empty).
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
