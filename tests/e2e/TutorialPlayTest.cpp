// The first level played by following its hints, through the real program: each run adds the
// swipe that the latest hint asks for (fire, ice, earth in turn) and runs again from the start,
// the runs being deterministic, until the level is won; the saved record then holds the first
// level's tutorials as passed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

struct Trace {
    std::vector<long long> hints;  // frames of GameC.OnTutorialStart
    std::vector<int> hintLevels;
    std::vector<long long> stageStarts, stageEnds, swipes;
    int levelEnd = -1;  // 1 won, 0 lost
};

Trace Read(const std::string& path) {
    Trace t;
    std::istringstream in(testing_support::ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        const std::string e = j["event"];
        const long long f = j["frame"];
        if (e == "GameC.OnTutorialStart") t.hints.push_back(f), t.hintLevels.push_back(j["args"][0]);
        if (e == "GameC.OnStageStart") t.stageStarts.push_back(f);
        if (e == "GameC.OnStageEnd") t.stageEnds.push_back(f);
        if (e == "InputSystem.OnSwipe") t.swipes.push_back(f);
        if (e == "GameC.OnLevelEnd" && t.levelEnd < 0) t.levelEnd = j["args"][0].get<bool>() ? 1 : 0;
    }
    return t;
}

std::vector<int> SavedPassed(const std::string& prefsPath) {
    const auto prefs = nlohmann::json::parse(testing_support::ReadFile(prefsPath), nullptr, false);
    if (prefs.is_discarded() || !prefs.contains("Data")) return {};
    const auto data = nlohmann::json::parse(prefs["Data"].get<std::string>(), nullptr, false);
    if (data.is_discarded()) return {};
    return data["TutorialData"]["Passed"]["Value"].get<std::vector<int>>();
}

TEST(TutorialPlay, FollowingTheHintsWinsTheFirstLevelAndPassesItsTutorials) {
    testing_support::TempDir dir;
    // The keys stand in for swipes: "right" moves the finger right (fire), "left" ice, "up" earth.
    const char* keyFor[] = {"right", "left", "up"};
    std::string script = "{\"frame\": 20, \"key\": \"space\"}\n";
    long long lastSwipe = 20;
    int swipesForThisZone = 0;
    size_t zoneAnswered = 0;  // stage ends seen so far
    Trace t;
    for (int run = 0; run < 60; ++run) {
        std::filesystem::remove_all(dir / "data");
        testing_support::WriteFile(dir / "in.jsonl", script);
        const auto game = testing_support::RunProgram("--headless --frames 7200 --data-dir " +
                                                      (dir / "data") + " --input " + (dir / "in.jsonl") +
                                                      " --trace " + (dir / "trace.jsonl"));
        ASSERT_EQ(game.code, 0) << game.out;
        t = Read(dir / "trace.jsonl");
        ASSERT_FALSE(t.hints.empty()) << "the first zone announces itself to the tutorial";
        ASSERT_EQ(t.hints.front(), t.stageStarts.front()) << "the hint comes with the zone's stage";
        if (t.levelEnd == 1) break;  // won; a loss means the answers so far came too late or too few
        if (t.stageEnds.size() > zoneAnswered) {  // the swipes cleared a zone: on to the next hint
            zoneAnswered = t.stageEnds.size();
            swipesForThisZone = 0;
        }
        if (t.hints.size() <= zoneAnswered) break;  // walking on with nothing to answer
        if (swipesForThisZone >= 8) break;          // this zone cannot be cleared by swiping
        const size_t hint = t.hints.size() - 1;
        const long long at = std::max(t.hints.back(), lastSwipe) + 20;
        script += "{\"frame\": " + std::to_string(at) + ", \"key\": \"" + keyFor[std::min<size_t>(hint, 2)] +
                  "\"}\n";
        lastSwipe = at;
        ++swipesForThisZone;
    }
    for (int level : t.hintLevels) EXPECT_EQ(level, 0);
    ASSERT_FALSE(t.swipes.empty());
    EXPECT_EQ(t.swipes.front(), t.hints.front() + 21) << "the fire swipe answers the first hint";
    if (t.levelEnd != 1) {
        EXPECT_TRUE(SavedPassed(dir / "data/prefs.json").empty())
            << "nothing is passed before the level is won";
        FAIL() << "the level was not won: " << t.hints.size() << " hints, " << t.stageEnds.size()
               << " zones cleared after " << t.swipes.size() << " swipes";
    }
    ASSERT_EQ(t.levelEnd, 1) << "following the hints wins";
    EXPECT_EQ(t.hints.size(), 3u) << "three zones on the first level";
    EXPECT_EQ(SavedPassed(dir / "data/prefs.json"), (std::vector<int>{0, 1, 2}));
}

}  // namespace
