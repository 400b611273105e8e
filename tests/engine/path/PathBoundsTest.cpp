// Paths far out, very long or very finely spaced: sampling stays within its point bound in code,
// and content that asks for such a path is an error naming the file, the object and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/path/LevelPath.h"
#include "engine/path/SampledPath.h"
#include "support/TestSupport.h"

using engine::PathCurve;
using engine::SampledPath;
using engine::Vec3;

namespace {

// One NaN or infinity in any component is enough to fail this.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Each case asks for a spacing of 0.1 and must end in one of two ways: a path that can be measured
// is sampled more coarsely over its whole length, and one that can't collapses to a single finite
// point.
TEST(PathBounds, AnyPathSamplesIntoAtMostTheBoundOfFinitePoints) {
    struct Case {
        const char* what;
        std::vector<Vec3> anchors;
        engine::Mat4 placement;
        bool measurable;  // its length fits a float
    };
    const engine::Mat4 one(1.0f);
    const Case cases[] = {
        {"an anchor at the lowest 32-bit integer", {{0, 0, 0}, {-2147483648.0f, 0, 10}}, one, true},
        {"a 1,000 km path", {{0, 0, 0}, {0, 0, 5e5f}, {0, 0, 1e6f}}, one, true},
        {"an anchor at 1e30", {{0, 0, 0}, {0, 0, 10}, {1e30f, 0, 0}}, one, false},
        {"anchors at both ends of the float range", {{-3.4e38f, 0, 0}, {3.4e38f, 0, 0}}, one, false},
        {"a short path scaled a million times", {{0, 0, 0}, {0, 0, 10}}, glm::scale(one, Vec3(1e6f)), true},
        {"a short path scaled to the float's limit",
         {{0, 0, 0}, {0, 0, 10}},
         glm::scale(one, Vec3(3.4e38f)),
         false},
        {"a path through NaN", {{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 0, 10}}, one, false},
    };
    for (const Case& c : cases) {
        const SampledPath path(PathCurve(c.anchors), c.placement, 0.1f);
        // An empty path would skip the loop below and pass unnoticed, so it ends the test here.
        ASSERT_GE(path.VertexCount(), 1u) << c.what;
        EXPECT_LE(path.VertexCount(), SampledPath::kMaxPoints) << c.what;
        // A stride keeps this quick: 100,000 points would take 101 checks. Index 0 is always among
        // them, so one-point paths are covered too.
        for (size_t i = 0; i < path.VertexCount(); i += 997) {
            EXPECT_TRUE(Finite(path.Point(i)) && Finite(path.Tangent(i)) && Finite(path.Normal(i)))
                << c.what << " at " << i;
        }
        EXPECT_TRUE(std::isfinite(path.Length())) << c.what;
        EXPECT_TRUE(Finite(path.GetPointAtDistance(123.0f))) << c.what;
        if (c.measurable) {
            // Wider spacing alone could hide a path cut short. The shortest measurable case is 1e6
            // long, so the length floor, with 1% of slack, shows that the far end is still
            // reached.
            EXPECT_GT(path.Spacing(), 0.1f) << c.what << ": sampled wider";
            EXPECT_GT(path.Length(), 0.99e6f) << c.what;
        } else {
            EXPECT_EQ(path.VertexCount(), 1u) << c.what << ": one point answers";
        }
    }
    // Within the bound nothing changes: 400 m at 0.1 is 4,001 points 0.1 apart.
    const SampledPath level(PathCurve({{0, 0, 0}, {0, 0, 400}}), one, 0.1f);
    // 4,000 steps plus the starting point; an exact count catches a lost or doubled end.
    EXPECT_EQ(level.VertexCount(), 4001u);
    EXPECT_FLOAT_EQ(level.Spacing(), 0.1f);
}

// gtest builds a new fixture for each test, so registration runs before every body here and
// repeats within one process.
class PathContentBounds : public testing_support::WorldTest {
protected:
    PathContentBounds() { engine::RegisterEngineTypes(); }
};

TEST_F(PathContentBounds, FarLongOrFinePathsAreErrorsOfTheirField) {
    struct Case {
        const char* what;
        // Spliced in after the "type" entry and its comma, so it needs at least one field and no
        // trailing comma.
        std::string path;  // the LevelPath's fields
        // Only the start of the message; it may stop before wording or figures that the case
        // doesn't pin down.
        std::string error;
    };
    // The fourth case keeps each anchor inside 100000 but runs 11 legs of 90,000 m, 990 km in all,
    // so only the total length can reject it. The last has a modest length, but 5000 / 0.01 gives
    // 500,000 points, and the blame moves to the spacing field.
    const Case cases[] = {
        {"the lowest 32-bit integer", R"("anchors": [[0, 0, 0], [-2147483648, 0, 10]])",
         "s.json: Track: LevelPath.anchors: anchor 1 lies too far out (x = -2.147484e+09; coordinates "
         "stay within 100000 of the object)"},
        {"1e30", R"("anchors": [[0, 0, 0], [0, 0, 10], [0, 1e30, 0]])",
         "s.json: Track: LevelPath.anchors: anchor 2 lies too far out (y = 1e+30;"},
        {"the float's limit", R"("anchors": [[0, 0, 3.4e38], [0, 0, 0]])",
         "s.json: Track: LevelPath.anchors: anchor 0 lies too far out (z = 3.4e+38;"},
        {"1,000 km within the coordinate bound",
         R"("anchors": [[0, 0, 0], [0, 0, 90000], [0, 0, 0], [0, 0, 90000], [0, 0, 0], [0, 0, 90000],
             [0, 0, 0], [0, 0, 90000], [0, 0, 0], [0, 0, 90000], [0, 0, 0], [0, 0, 90000]])",
         "s.json: Track: LevelPath.anchors: the path is about "},
        {"a fine spacing over a long path", R"("anchors": [[0, 0, 0], [0, 0, 5000]], "spacing": 0.01)",
         "s.json: Track: LevelPath.spacing: a spacing of 0.01 over about 5000 m makes 500000 points; "
         "at most 100000 (give a larger spacing)"},
    };
    for (const Case& c : cases) {
        auto lib = engine::ContentLibrary::Create("/nonexistent");
        lib->SetFileText("s.json", R"({"objects": [{"name": "Track", "components": [{"type": "LevelPath", )" +
                                       c.path + "}]}]}");
        engine::ContentErrors errors;
        EXPECT_EQ(lib->LoadScene("s.json", errors), nullptr) << c.what;
        // Exactly one error: a bad field must not set off follow-up errors, and errors[0] below
        // needs an entry to read.
        ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << engine::JoinErrors(errors);
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(errors[0].Text().rfind(c.error, 0), 0u)
            << c.what << "\nwant: " << c.error << "\ngot:  " << errors[0].Text();
    }
    // A level's path, at a level's spacing, is clean.
    auto lib = engine::ContentLibrary::Create("/nonexistent");
    // Legs of 4,000 m and 3,000 m at 0.1 come to about 70,000 points, below the limit of 100000.
    lib->SetFileText("s.json", R"({"objects": [{"name": "Track", "components": [{"type": "LevelPath",
        "anchors": [[0, 0, 0], [0, 0, 4000], [3000, 0, 4000]], "spacing": 0.1}]}]})");
    engine::ContentErrors errors;
    EXPECT_NE(lib->LoadScene("s.json", errors), nullptr) << engine::JoinErrors(errors);
}

// Here the anchors are modest and the object's scale makes the path huge: 1,000 m times 1e6 is 1e9
// m. The outcome is a coarser path and a log entry.
TEST_F(PathContentBounds, APathTooLongAsPlacedIsSampledWiderAndSaysSo) {
    engine::SceneObject& o = engine::CreateObject("Track");
    o.GetTransform().SetLocalScale(Vec3(1e6f));
    engine::LevelPath& path = o.AddComponent<engine::LevelPath>();
    path.SetCurve(PathCurve({{0, 0, 0}, {0, 0, 1000}}));
    EXPECT_LE(path.Path().VertexCount(), SampledPath::kMaxPoints);
    // Floats near 1e9 lie 64 apart, so the length is compared within 0.1%.
    EXPECT_NEAR(path.Path().Length(), 1e9f, 1e6f);
    ASSERT_FALSE(engine::Log::Entries().empty());
    // The message must be the newest entry, so anything logged after it would fail this. No
    // spacing was set above, so 0.2 is the component's own.
    EXPECT_NE(engine::Log::Entries().back().Line().find("too long to sample every 0.2"), std::string::npos)
        << engine::Log::Entries().back().Line();
}

}  // namespace
