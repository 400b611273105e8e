// Keyframed curves: Hermite evaluation against the formula, clamping outside the keys, the
// stock constructors and key insertion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// The cubic Hermite of the design notes, written out independently.
float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
    // Tangents are slopes per unit of time, while s runs from 0 to 1 across the segment, so both
    // tangent terms are scaled by the segment's length d.
    float d = k1.time - k0.time;
    float s = (t - k0.time) / d;
    return (2 * s * s * s - 3 * s * s + 1) * k0.value + (s * s * s - 2 * s * s + s) * d * k0.outTangent +
           (-2 * s * s * s + 3 * s * s) * k1.value + (s * s * s - s * s) * d * k1.inTangent;
}

TEST(AnimationCurve, EvaluatesTheHermiteBetweenNeighbouringKeys) {
    // The segments are 2 and 3 long and the tangents differ, so a curve that forgot to scale by
    // length or mixed up tangents would miss the formula.
    std::vector<Keyframe> keys = {{0, 1, 0, 2}, {2, 3, -1, 0.5f}, {5, -1, 4, 0}};
    AnimationCurve c(keys);
    // A step of 0.125 is exact in binary, so t lands precisely on the keys at 2 and 5. At 2 the
    // second segment is used with s = 0, which gives the key's value 3.
    for (float t = 0; t <= 5; t += 0.125f) {
        const Keyframe& k0 = t < 2 ? keys[0] : keys[1];
        const Keyframe& k1 = t < 2 ? keys[1] : keys[2];
        EXPECT_NEAR(c.Evaluate(t), Hermite(k0, k1, t), 1e-5f) << t;
    }
    EXPECT_FLOAT_EQ(c.Evaluate(2), 3);  // passes through each key
    EXPECT_FLOAT_EQ(c.Duration(), 5);
}

TEST(AnimationCurve, ClampsOutsideTheKeys) {
    // The steep tangents make clamping visible: a curve that ran on past its keys would leave 2
    // and 4 quickly.
    AnimationCurve c({{1, 2, 5, 5}, {3, 4, 5, 5}});
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(30), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 2);  // a NaN time reads the first key
    // A single key leaves no segment to interpolate, so its value holds everywhere; without keys
    // the result is 0.
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(0.5f), 7);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, StockConstructors) {
    for (float x : {0.0f, 0.1f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(AnimationCurve::Linear().Evaluate(x), x, 1e-6f);
        EXPECT_NEAR(AnimationCurve::EaseInOut().Evaluate(x), 3 * x * x - 2 * x * x * x, 1e-6f);
    }
    // The arguments are start time, start value, end time and end value: 3 lies halfway from 2 to
    // 4, giving 15.
    EXPECT_NEAR(AnimationCurve::Linear(2, 10, 4, 20).Evaluate(3), 15, 1e-5f);
    AnimationCurve e = AnimationCurve::EaseInOut(0, 5, 2, 1);
    EXPECT_NEAR(e.Evaluate(1), 3, 1e-5f);
    // At this time s is 0.005, so the eased curve has dropped about 0.0003, where a straight line
    // would have dropped 0.02.
    EXPECT_LT(std::fabs(e.Evaluate(0.01f) - 5), 1e-3f);  // flat start
}

TEST(AnimationCurve, KeysStaySortedByTime) {
    // The keys are given in reverse, so the constructor has to sort them, and the added key
    // belongs between the two.
    AnimationCurve c({{2, 20, 0, 0}, {0, 0, 0, 0}});
    c.AddKey({1, 10, 0, 0});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.Keys()[1].time, 1);
    EXPECT_EQ(c.Keys()[2].time, 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
}

}  // namespace
