// The curve asset kind: a curve read from a content file drives a tween as its ease; empty
// curves are content errors.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/CurveAsset.h"
#include "engine/tween/Tween.h"
#include "support/TestSupport.h"

namespace {

// Loads curve assets from fixture files on disk and checks their keys, their use as a tween's ease
// and the errors for curves without keys. The fixture registers the engine types before any test
// body loads a file.
class CurveAssets : public testing_support::WorldTest {
protected:
    CurveAssets() { engine::RegisterEngineTypes(); }
    std::shared_ptr<engine::ContentLibrary> lib_ =
        engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/motion");
};

TEST_F(CurveAssets, ACurveFromContentEasesATween) {
    engine::ContentErrors errors;
    auto curve = lib_->Load<engine::CurveAsset>("curves/speed.json", errors);
    ASSERT_TRUE(curve) << engine::JoinErrors(errors);
    // Fatal, because the next check indexes the third key.
    ASSERT_EQ(curve->curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve->curve.Keys()[2].inTangent, 0);  // [time, value] keys are flat
    EXPECT_FLOAT_EQ(curve->curve.Evaluate(0.5f), 0.8f);

    float speed = 0;
    // The curve spans the whole 2 s tween. After 60 steps progress is 0.5, where the curve gives
    // 0.8, so speed is 0.8 * 10 = 8.
    engine::Tween::To([&] { return speed; }, [&](float v) { speed = v; }, 10.0f, 2.0f).SetEase(curve->curve);
    Step(60);  // half the time: the curve at 0.5
    EXPECT_NEAR(speed, 8, 1e-3f);
    Step(60);
    EXPECT_EQ(speed, 10);
}

TEST_F(CurveAssets, ACurveNeedsKeys) {
    // The faulty files have a library rooted in their own folder, so their paths and errors carry
    // bare file names.
    auto broken = engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/motion/broken");
    struct Case {
        const char* file;
        const char* error;
    };
    for (const Case& c : {Case{"empty_curve.json", "empty_curve.json: Curve.keys: expected a list of keys"},
                          Case{"curve_without_keys.json",
                               "curve_without_keys.json: Curve.keys: a curve needs at least one key"}}) {
        engine::ContentErrors errors;
        EXPECT_FALSE(broken->LoadAsset(c.file, errors));
        ASSERT_EQ(errors.size(), 1u) << engine::JoinErrors(errors);
        // rfind with position 0 matches only at the start, so the message must begin with the
        // expected text.
        EXPECT_EQ(errors[0].Text().rfind(c.error, 0), 0u) << errors[0].Text();
    }
}

}  // namespace
