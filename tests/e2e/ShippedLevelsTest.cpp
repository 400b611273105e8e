// The shipped levels as a whole: what the content summary says of them (enough levels, the first
// two carrying the tutorial's encounters, every level losable, every kind of target somewhere),
// and each level played by the bot (won in 30 to 90 s of game time) and by an idle player who
// touches once and then does nothing (lost).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/ContentSummary.h"
#include "engine/data/ContentLibrary.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace {

constexpr int kShippedLevels = 10;

std::vector<ContentSummary::Level> ShippedSummary() {
    RegisterGameTypes();
    auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    engine::ContentErrors errors;
    auto levels = ContentSummary::Read(*lib, errors);
    EXPECT_TRUE(errors.empty()) << engine::JoinErrors(errors);
    return levels;
}

// The element whose swipe counters a target of this kind best.
std::string CounterOf(const std::string& kind) {
    static const std::set<std::string> fire = {"ice enemy", "ice shooter", "ice titan", "ice group"};
    static const std::set<std::string> ice = {"fire enemy", "fire shooter", "fire titan", "earth group"};
    static const std::set<std::string> earth = {"earth enemy", "earth titan", "fire group"};
    if (fire.count(kind)) return "fire";
    if (ice.count(kind)) return "ice";
    if (earth.count(kind)) return "earth";
    return "any";
}

TEST(ShippedLevels, SummaryShowsTheTutorialLevelsAndEveryKindOfTarget) {
    const auto levels = ShippedSummary();
    ASSERT_GE(levels.size(), static_cast<size_t>(kShippedLevels));

    // Level 0 teaches one element per zone: one enemy each, met in this order along the path.
    const std::vector<std::string> firstLevel = {"ice enemy", "fire enemy", "earth enemy"};
    ASSERT_EQ(levels[0].zones.size(), firstLevel.size());
    for (size_t z = 0; z < firstLevel.size(); ++z)
        EXPECT_EQ(levels[0].zones[z].targets, std::vector<std::string>{firstLevel[z]}) << "zone " << z + 1;

    // Level 1 reminds of fire, ice and earth at its first three zones: each holds a target that
    // the reminded element counters.
    const std::vector<std::string> reminders = {"fire", "ice", "earth"};
    ASSERT_GE(levels[1].zones.size(), reminders.size());
    for (size_t z = 0; z < reminders.size(); ++z) {
        const auto& t = levels[1].zones[z].targets;
        EXPECT_TRUE(std::any_of(t.begin(), t.end(),
                                [&](const std::string& k) { return CounterOf(k) == reminders[z]; }))
            << "zone " << z + 1 << " of level 1 has nothing that " << reminders[z] << " counters";
    }

    bool everyKind = false;
    for (const auto& level : levels) {
        SCOPED_TRACE(level.scene);
        EXPECT_GE(level.Enemies(), 1) << "a level without an enemy cannot be lost";
        EXPECT_GE(level.viewPoints, 1 + level.jumps + static_cast<int>(level.zones.size()));
        float last = -1.0f;
        for (const auto& zone : level.zones) {
            EXPECT_FALSE(zone.targets.empty()) << zone.path;
            EXPECT_GT(zone.distance, last) << zone.path << " shares its place on the path";
            last = zone.distance;
        }
        everyKind = everyKind ||
                    std::all_of(ContentSummary::TargetKinds().begin(), ContentSummary::TargetKinds().end(),
                                [&](const std::string& k) { return level.targetKinds.count(k) > 0; });
    }
    EXPECT_TRUE(everyKind) << "no level holds every kind of target";
    // From level 2 on, at least one zone of each level brings several targets at once.
    for (size_t i = 2; i < levels.size(); ++i) {
        EXPECT_TRUE(std::any_of(levels[i].zones.begin(), levels[i].zones.end(), [](const auto& z) {
            return z.targets.size() > 1;
        })) << levels[i].scene;
    }
}

// Zones are listed in the order the path reaches them, whatever the file's order; a titan is
// told from a shooter by its flag, a group by its first member; inactive targets do not count.
TEST(ShippedLevels, SummaryFollowsThePathAndTellsTheKindsApart) {
    RegisterGameTypes();
    auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    lib->SetFileText("build.json", R"({"scenes": ["scenes/Main.json", "scenes/Test.json"]})");
    const std::string zone =
        R"({"name": "Zone", "tag": "Trigger Zone", "components": [{"type": "TriggerZone"},
        {"type": "BoxCollider", "isTrigger": true}]})";
    lib->SetFileText("scenes/Test.json", R"({"objects": [
        {"name": "Path", "components": [{"type": "LevelPath", "anchors": [[0, 0, 0], [0, 0, 40], [0, 0, 80]]}]},
        {"name": "Far", "position": [0, 0, 60], "children": [)" +
                                             zone + R"(,
            {"template": "templates/enemies/FireTitan.json"}, {"template": "templates/enemies/IceShooter.json"}]},
        {"name": "Near", "position": [0, 0, 20], "children": [)" +
                                             zone + R"(,
            {"template": "templates/groups/EarthGroup.json"},
            {"template": "templates/enemies/IceEnemy.json", "active": false},
            {"template": "templates/walls/Wall.json"}]},
        {"name": "Jump", "components": [{"type": "JumpTrigger"}]}]})");
    engine::ContentErrors errors;
    const auto levels = ContentSummary::Read(*lib, errors);
    ASSERT_EQ(levels.size(), 1u) << engine::JoinErrors(errors);
    const auto& level = levels[0];
    ASSERT_EQ(level.zones.size(), 2u);
    EXPECT_EQ(level.zones[0].path, "Near/Zone");
    EXPECT_NEAR(level.zones[0].distance, 20.0f, 0.5f);
    EXPECT_EQ(level.zones[0].targets, (std::vector<std::string>{"earth group", "wall"}));
    EXPECT_EQ(level.zones[1].targets, (std::vector<std::string>{"fire titan", "ice shooter"}));
    EXPECT_EQ(level.jumps, 1);
    EXPECT_EQ(level.Enemies(), 3);
    EXPECT_EQ(level.targetKinds.count("ice enemy"), 0u);
}

TEST(ShippedLevels, CheckContentPrintsTheSummary) {
    const auto r =
        testing_support::RunProgram(std::string("--check-content --content ") + SPELLPATH_SOURCE_CONTENT);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(
        r.out.find("level 0 (\"Level 1\", scenes/Level1.json): 3 zones, 1 jumps, 5 view points; targets: 1 "
                   "fire enemy, 1 ice enemy, 1 earth enemy\n"
                   "  zone 1 at 24 m (Encounter 1/Zone): ice enemy\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("scenes/Level10.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no errors"), std::string::npos) << r.out;
}

// One level, started from a saved record at `level`, played until it ends (or 200 s pass).
struct Outcome {
    int won = -1, lost = -1;
    double seconds = 0.0;
    std::string out;
};

Outcome Play(int level, const std::string& extra) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir / "prefs.json", R"({"Data": "{\"Game\":{\"Level\":{\"Value\":)" +
                                                       std::to_string(level) + R"(}}}"})");
    const auto r = testing_support::RunProgram("--headless --levels 1 --frames 12000 --content " +
                                               std::string(SPELLPATH_SOURCE_CONTENT) + " --data-dir " +
                                               dir.Path().string() + " " + extra);
    Outcome o;
    o.out = r.out;
    const size_t at = r.out.find("headless run: ");
    if (r.code == 0 && at != std::string::npos) {
        long long frames = 0;
        std::sscanf(r.out.c_str() + at, "headless run: %lld frames, %d levels won, %d levels lost, %lf s",
                    &frames, &o.won, &o.lost, &o.seconds);
    }
    return o;
}

class EachShippedLevel : public testing::TestWithParam<int> {};

TEST_P(EachShippedLevel, TheBotWinsItInThirtyToNinetySeconds) {
    const Outcome o = Play(GetParam(), "--autoplay");
    EXPECT_EQ(o.won, 1) << o.out;
    EXPECT_GE(o.seconds, 30.0) << o.out;
    EXPECT_LE(o.seconds, 90.0) << o.out;
}

TEST_P(EachShippedLevel, AnIdlePlayerLosesIt) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir / "tap.jsonl", "{\"frame\": 30, \"key\": \"space\"}\n");
    const Outcome o = Play(GetParam(), "--input " + (dir / "tap.jsonl"));
    EXPECT_EQ(o.lost, 1) << o.out;
    EXPECT_EQ(o.won, 0) << o.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, EachShippedLevel, testing::Range(0, kShippedLevels),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
