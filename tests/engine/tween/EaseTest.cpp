// Eases: every ease's ends, known values, the shapes of back, elastic, bounce and flash, the
// curve ease and the names content files use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Ease.h"

using engine::Ease;
using engine::Evaluate;

namespace {

// Checks ease evaluation as plain function calls, with no world or time step, and then the names
// by which content refers to eases. This count drives the tests that visit every ease by casting
// 0, 1, 2 and so on to the enum. It holds only while the values run from 0 without gaps and
// InOutFlash stays last; an ease added after it would go untested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f) << i;
        // The flash eases pass too, because their default overshoot gives a single rise that ends
        // at 1.
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << i;
        // Progress outside [0, 1] is clamped.
        EXPECT_FLOAT_EQ(Evaluate(e, -0.5f), 0.0f) << i;
        EXPECT_NEAR(Evaluate(e, 1.5f), 1.0f, 1e-6f) << i;
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // InBack is t * t * ((s + 1) * t - s). With the default s of 1.70158 at t = 0.5 it gives about
    // -0.088, so the expected value is below zero.
    const float s = engine::kDefaultOvershoot;
    // Values worked out from the usual formulas. InExpo at 0.5 is 2^-5 = 0.03125, and OutExpo is 1
    // minus that. OutBounce at 0.5 lies in its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
    // 0.765625. InBounce mirrors it: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1.0f) * 0.5f - s)},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Ease, SymmetricInOutEasesPassTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
        // The second half must be the first turned about the point (0.5, 0.5), so values equally
        // far from the middle add up to 1. InOutQuad, for instance, gives 0.18 and 0.82.
        EXPECT_NEAR(Evaluate(e, 0.3f) + Evaluate(e, 0.7f), 1.0f, 1e-5f) << static_cast<int>(e);
    }
    EXPECT_NEAR(Evaluate(Ease::InOutElastic, 0.5f), 0.5f, 1e-5f);
}

TEST(Ease, BackAndElasticOvershootBounceDoesNot) {
    // Minimums start at 1 and maximums at 0, so samples inside the curves' range replace them. The
    // scan then records how far each ease leaves the span from 0 to 1.
    float backMin = 1, backDeeperMin = 1, elasticInMin = 1, elasticOutMax = 0, bounceMax = 0;
    for (float t = 0; t <= 1.0f; t += 0.001f) {
        backMin = std::min(backMin, Evaluate(Ease::InBack, t));
        // The third argument is the overshoot; 3 is above the default and must pull back further.
        backDeeperMin = std::min(backDeeperMin, Evaluate(Ease::InBack, t, 3.0f));
        elasticInMin = std::min(elasticInMin, Evaluate(Ease::InElastic, t));
        elasticOutMax = std::max(elasticOutMax, Evaluate(Ease::OutElastic, t));
        bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
        EXPECT_GE(Evaluate(Ease::InBounce, t), -1e-6f);
    }
    EXPECT_NEAR(backMin, -0.1f, 0.005f);  // the classic 10 % pull-back
    EXPECT_LT(backDeeperMin, backMin);
    EXPECT_LT(elasticInMin, -0.1f);
    EXPECT_GT(elasticOutMax, 1.1f);
    EXPECT_LE(bounceMax, 1.0f + 1e-6f);
    // Bounce touches the end at each bounce.
    for (float touch : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(Evaluate(Ease::OutBounce, touch), 1.0f, 1e-5f);
    // Elastic: a shorter period wiggles more often.
    auto crossings = [](float period) {
        // Counts how often the ease crosses its end value. v is the distance from 1, and a change
        // of sign between neighbouring samples is one crossing. prev starts at 0, which counts as
        // not above, so a curve that begins below 1 adds nothing at its first sample.
        int n = 0;
        float prev = 0;
        for (float t = 0.001f; t < 1.0f; t += 0.001f) {
            float v = Evaluate(Ease::OutElastic, t, 1.0f, period) - 1.0f;
            n += (v > 0) != (prev > 0) ? 1 : 0;
            prev = v;
        }
        return n;
    };
    EXPECT_GT(crossings(0.1f), crossings(0.3f));
}

TEST(Ease, FlashStepsThroughHalfFlashes) {
    // One half-flash: a plain rise with the ease's shape.
    for (float t : {0.2f, 0.5f, 0.9f}) {
        // For the flash eases the overshoot argument is the number of half-flashes. With 1 the
        // whole progress is a single rise, so each one must match its plain counterpart.
        EXPECT_NEAR(Evaluate(Ease::Flash, t, 1), t, 1e-6f);
        EXPECT_NEAR(Evaluate(Ease::InFlash, t, 1), Evaluate(Ease::InQuad, t), 1e-6f);
        EXPECT_NEAR(Evaluate(Ease::OutFlash, t, 1), Evaluate(Ease::OutQuad, t), 1e-6f);
        EXPECT_NEAR(Evaluate(Ease::InOutFlash, t, 1), Evaluate(Ease::InOutQuad, t), 1e-6f);
    }
    // The default overshoot (1.70158) truncates to one half-flash.
    EXPECT_NEAR(Evaluate(Ease::InFlash, 0.5f), 0.25f, 1e-6f);
    // Two: up and back down, ending at the start value.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.25f, 2), 0.5f, 1e-6f);
    // With two, progress 0 to 0.5 rises and 0.5 to 1 falls, which puts the peak exactly in the
    // middle.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.75f, 2), 0.5f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 2.9f), 0.0f, 1e-6f);  // 2.9 counts as 2
    // The ease shapes each half by itself, and a falling half is 1 minus that shape. At 0.25
    // OutQuad(0.5) gives 0.75; at 0.75 the fall gives 1 - 0.75 = 0.25. InFlash at 0.75 gives 1 -
    // 0.25 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 0.25f, 2), 0.75f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutFlash, 0.75f, 2), 0.25f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InFlash, 0.75f, 2), 0.75f, 1e-6f);
    // Three: up, down, up.
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f, 3), 1.0f, 1e-5f);
    // Each of the three parts covers a third of the progress, so the second one is back at 0 here
    // and the last rise ends at 1.
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f, 3), 0.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f, 3), 1.0f, 1e-6f);
    // Fewer than one counts as one.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 0), 0.5f, 1e-6f);
}

TEST(Ease, CurveIsReadOverItsWholeLength) {
    // The keys run from time 0 to 2, so progress is scaled by 2: 0.5 reads the curve at time 1.
    // The result is not normalised either, and the end value is the last key's 10.
    engine::AnimationCurve curve({{0, 0, 0, 0}, {2, 10, 0, 0}});
    EXPECT_FLOAT_EQ(Evaluate(curve, 0.5f), curve.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(Evaluate(curve, 1.0f), 10.0f);
    // Progress beyond 1 holds the last key's value.
    EXPECT_FLOAT_EQ(Evaluate(curve, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Evaluate(engine::AnimationCurve(), 0.4f), 0.4f);  // no keys: linear
}

TEST(Ease, ContentNamesEveryEase) {
    // The enum's names must be registered before the registry lookup below.
    engine::RegisterEngineTypes();
    const engine::EnumInfo* info = engine::EnumRegistry::Find<Ease>();
    ASSERT_NE(info, nullptr);
    // As many names as eases, together with the loop finding each value at least once, means no
    // ease is missing and none is named twice.
    EXPECT_EQ(info->values.size(), static_cast<size_t>(kEaseCount));
    for (int i = 0; i < kEaseCount; ++i) {
        bool named = false;
        for (const auto& [name, value] : info->values) named |= value == i;
        EXPECT_TRUE(named) << i;
    }
    // Read needs a context, though an ease name refers to no object, asset or template. Each
    // override therefore refuses or returns null.
    struct NoRefs : engine::ReadContext {
        bool Reference(const std::string&, ApplyReference, std::string&) override { return false; }
        std::shared_ptr<engine::Asset> LoadAsset(const std::string&, std::string&) override {
            return nullptr;
        }
        std::shared_ptr<const engine::ObjectTemplate> LoadTemplate(const std::string&,
                                                                   std::string&) override {
            return nullptr;
        }
    } ctx;
    // Starts at a value none of the reads expects, so a read that leaves e alone cannot pass.
    Ease e = Ease::Linear;
    std::string error;
    EXPECT_TRUE(engine::FieldCodec<Ease>::Read(engine::Json("InOutFlash"), e, ctx, error));
    EXPECT_EQ(e, Ease::InOutFlash);
    EXPECT_TRUE(engine::FieldCodec<Ease>::Read(engine::Json("OutQuad"), e, ctx, error));
    EXPECT_EQ(e, Ease::OutQuad);
    EXPECT_FALSE(engine::FieldCodec<Ease>::Read(engine::Json("Wobbly"), e, ctx, error));
    // The error has to quote the rejected word, so that a content author can find it.
    EXPECT_NE(error.find("Wobbly"), std::string::npos);
}

}  // namespace
