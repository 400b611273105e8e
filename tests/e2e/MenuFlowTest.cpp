// The result panels through the real program and scripted presses: on a copy of the shipped
// content whose two levels end by themselves (the first won, the second lost), a press on the
// win panel's button starts the next level and a press on the lose panel's button restarts the
// same one; the panels take those presses, the game's input does not hear them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(testing_support::ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        out.push_back(j);
    }
    return out;
}

// "event args" of the trace between two frames, without the drags.
std::vector<std::string> Events(const std::vector<nlohmann::json>& trace, long long from, long long to) {
    std::vector<std::string> out;
    for (const auto& j : trace) {
        const long long f = j["frame"].get<long long>();
        if (f < from || f > to || j["event"] == "InputSystem.OnDragAction") continue;
        out.push_back(j["event"].get<std::string>() + " " + j["args"].dump());
    }
    return out;
}

TEST(MenuFlow, ThePanelButtonsStartTheNextLevelAndRestartTheSameOne) {
    testing_support::TempDir dir;
    const fs::path content = fs::path(dir.Path()) / "content";
    fs::copy(SPELLPATH_SOURCE_CONTENT, content, fs::copy_options::recursive);
    testing_support::WriteFile((content / "build.json").string(),
                               R"({"scenes": ["scenes/Main.json", "scenes/Won.json", "scenes/Lost.json"]})");
    testing_support::WriteFile(
        (content / "scenes/Won.json").string(),
        R"({"objects": [{"name": "Ends", "components": [{"type": "EndLevelAfter", "seconds": 1, "playerWin": true}]}]})");
    testing_support::WriteFile(
        (content / "scenes/Lost.json").string(),
        R"({"objects": [{"name": "Ends", "components": [{"type": "EndLevelAfter", "seconds": 1, "playerWin": false}]}]})");
    // The panels' button stands at the middle of the screen's lower third (270, 308 in a
    // 540 x 960 window, y from the bottom).
    testing_support::WriteFile(dir / "in.jsonl",
                               "{\"frame\": 150, \"pointer\": \"down\", \"x\": 270, \"y\": 308}\n"
                               "{\"frame\": 151, \"pointer\": \"up\", \"x\": 270, \"y\": 308}\n"
                               "{\"frame\": 300, \"pointer\": \"down\", \"x\": 270, \"y\": 308}\n"
                               "{\"frame\": 301, \"pointer\": \"up\", \"x\": 270, \"y\": 308}\n"
                               "{\"frame\": 302, \"pointer\": \"down\", \"x\": 270, \"y\": 308}\n"
                               "{\"frame\": 303, \"pointer\": \"up\", \"x\": 270, \"y\": 308}\n");
    const auto run = testing_support::RunProgram(
        "--headless --window 540x960 --frames 400 --content " + content.string() + " --data-dir " +
        (dir / "data") + " --input " + (dir / "in.jsonl") + " --trace " + (dir / "trace.jsonl"));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Lines(dir / "trace.jsonl");

    // The win at about frame 65; the press at 150 asks for level 1 at once.
    const auto won = Events(trace, 3, 149);
    EXPECT_NE(std::find(won.begin(), won.end(), "GameC.OnLevelEnd [true]"), won.end());
    const auto next = Events(trace, 150, 151);
    EXPECT_EQ(next,
              (std::vector<std::string>{"GameC.OnLevelStart [1]", "LevelsController.OnLevelLoadingStart []"}))
        << "the panel took the press; the walk's input heard nothing";

    // Level 1 is lost; the press at 300 restarts it, the second press during the fade does nothing.
    const auto lost = Events(trace, 152, 299);
    EXPECT_NE(std::find(lost.begin(), lost.end(), "GameC.OnLevelEnd [false]"), lost.end());
    const auto again = Events(trace, 300, 303);
    EXPECT_EQ(again,
              (std::vector<std::string>{"GameC.OnLevelStart [1]", "LevelsController.OnLevelLoadingStart []",
                                        "GameC.OnLevelRestart []"}));

    std::vector<std::string> progression;
    for (const auto& c : Lines(dir / "data/analytics.jsonl")) {
        if (c["event"] == "progression")
            progression.push_back(c["status"].get<std::string>() + ":" + c["p2"].get<std::string>());
    }
    EXPECT_EQ(progression, (std::vector<std::string>{"start:Level_1", "complete:Level_1", "start:Level_2",
                                                     "fail:Level_2", "start:Level_2", "fail:Level_2"}))
        << "the restarted level is played again (and ends again a second later)";
    const auto prefs = nlohmann::json::parse(testing_support::ReadFile(dir / "data/prefs.json"));
    const auto record = nlohmann::json::parse(prefs["Data"].get<std::string>());
    EXPECT_EQ(record["Game"]["Level"]["Value"], 1) << "the saved level went one up, once";
}

}  // namespace
