// Every level of the build list through the real program, each run from a fresh data folder:
// the bot wins them all in a row and the wrap-around level after the last, and its recorded
// input replays without it to the same saved record, analytics and event trace; a player who
// touches once and does nothing more loses each level; the bot presses the lose panel's button
// and plays the level again; a run killed in the middle of a level leaves a saved record that
// the next run reads. The saved record and the analytics log are checked line by line.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "app/App.h"
#include "engine/core/World.h"
#include "engine/platform/SdkCallLog.h"
#include "game/GameC.h"
#include "player/LaunchController.h"
#include "support/TestSupport.h"

extern char** environ;

namespace {

using nlohmann::json;
using testing_support::ProgramRun;
using testing_support::RunProgram;

// The level scenes of the build list (all but the main scene).
int LevelCount() {
    const json build =
        json::parse(testing_support::ReadFile(std::string(SPELLPATH_SOURCE_CONTENT) + "/build.json"));
    return static_cast<int>(build["scenes"].size()) - 1;
}

std::vector<json> Lines(const std::string& path) {
    std::vector<json> out;
    std::istringstream in(testing_support::ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        json j = json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << path << ": " << line;
        out.push_back(j);
    }
    return out;
}

// The saved record as the game writes it, with the level and the passed tutorials given.
std::string Record(int level, const std::string& passed) {
    return R"({"Game":{"Level":{"Value":)" + std::to_string(level) +
           R"(},"Coins":{"Value":0},"TutorialShown":{"Value":false}},"Settings":{"SoundEnabled":{"Value":true},)"
           R"("VibrationEnabled":{"Value":true}},"TutorialData":{"Passed":{"Value":[)" +
           passed + "]}}}";
}

// A store that holds nothing but the level to start with, as an earlier run would leave it.
void StartAt(const std::string& dataDir, int level) {
    std::filesystem::create_directories(dataDir);
    const json prefs = {{"Data", R"({"Game":{"Level":{"Value":)" + std::to_string(level) + "}}}"}};
    testing_support::WriteFile(dataDir + "/prefs.json", prefs.dump());
}

struct Summary {
    long long frames = -1;
    int won = -1;
    int lost = -1;
};
Summary SummaryOf(const std::string& out) {
    Summary s;
    std::smatch m;
    static const std::regex line(R"(headless run: (\d+) frames, (\d+) levels won, (\d+) levels lost)");
    if (std::regex_search(out, m, line)) {
        s.frames = std::stoll(m[1]);
        s.won = std::stoi(m[2]);
        s.lost = std::stoi(m[3]);
    }
    return s;
}

// The frames of the trace's raises of `event`, with their arguments.
std::vector<std::pair<long long, json>> Raises(const std::vector<json>& trace, const std::string& event) {
    std::vector<std::pair<long long, json>> out;
    for (const json& j : trace)
        if (j["event"] == event) out.emplace_back(j["frame"].get<long long>(), j["args"]);
    return out;
}

// What analytics.jsonl must hold for levels played one after another: the start-up calls on the
// frame of the first level start, then per level a start and its end, named by the analytics
// counter (which a win moves on and a loss does not). The frames are the trace's.
std::vector<json> ExpectedAnalytics(const std::vector<json>& trace, int firstCounter) {
    const auto starts = Raises(trace, "GameC.OnLevelStart");
    const auto ends = Raises(trace, "GameC.OnLevelEnd");
    std::vector<json> out;
    if (starts.empty()) return out;
    const long long boot = starts.front().first;
    out.push_back({{"frame", boot}, {"sdk", "analytics"}, {"event", "init"}});
    out.push_back({{"frame", boot}, {"sdk", "social"}, {"event", "init"}});
    out.push_back({{"frame", boot}, {"sdk", "social"}, {"event", "activate_app"}});
    int counter = firstCounter;
    for (size_t i = 0; i < starts.size(); ++i) {
        const std::string name = "Level_" + std::to_string(counter);
        out.push_back({{"frame", starts[i].first},
                       {"sdk", "analytics"},
                       {"event", "progression"},
                       {"status", "start"},
                       {"p1", "Game"},
                       {"p2", name}});
        if (i >= ends.size()) break;
        const bool won = ends[i].second[0].get<bool>();
        out.push_back({{"frame", ends[i].first},
                       {"sdk", "analytics"},
                       {"event", "progression"},
                       {"status", won ? "complete" : "fail"},
                       {"p1", "Game"},
                       {"p2", name}});
        if (won) ++counter;
    }
    return out;
}

class EveryLevel : public ::testing::Test {
protected:
    std::string Run(const std::string& data, const std::string& args) {
        return "--headless --seed 7 --content " + std::string(SPELLPATH_SOURCE_CONTENT) + " --data-dir " +
               (dir / data) + " " + args;
    }
    testing_support::TempDir dir;
    const int levels = LevelCount();
};

TEST_F(EveryLevel, TheBotWinsEveryLevelInARowAndItsRecordedInputReplaysTheSame) {
    ASSERT_GT(levels, 0);
    const std::string count = std::to_string(levels + 1);  // the last, then the first again
    const ProgramRun bot =
        RunProgram(Run("bot", "--autoplay --levels " + count + " --record " + (dir / "rec.jsonl") +
                                  " --trace " + (dir / "bot.trace")));
    ASSERT_EQ(bot.code, 0) << bot.out;
    const Summary s = SummaryOf(bot.out);
    EXPECT_EQ(s.won, levels + 1) << bot.out;
    EXPECT_EQ(s.lost, 0) << bot.out;

    const auto trace = Lines(dir / "bot.trace");
    std::vector<json> started, ended;
    for (const auto& [frame, args] : Raises(trace, "GameC.OnLevelStart")) started.push_back(args);
    for (const auto& [frame, args] : Raises(trace, "GameC.OnLevelEnd")) ended.push_back(args);
    std::vector<json> wantStarted, wantEnded;
    for (int level = 0; level <= levels; ++level) {
        wantStarted.push_back(json::array({level}));
        wantEnded.push_back(json::array({true}));
    }
    EXPECT_EQ(started, wantStarted);
    EXPECT_EQ(ended, wantEnded);
    EXPECT_TRUE(Raises(trace, "GameC.OnLevelRestart").empty());

    // Every win moved the record on at once, the last one too (the run stops at the last win,
    // before its panel is pressed); both tutorial levels were passed. The analytics counter moved
    // on at every win and was flushed each time, so the two agree.
    const std::string passed = levels >= 2 ? "0,1,2,3,4,5" : "0,1,2";
    const json prefs = json::parse(testing_support::ReadFile(dir / "bot/prefs.json"));
    EXPECT_EQ(prefs, json({{"AH_GA_Level", levels + 2}, {"Data", Record(levels + 1, passed)}}));
    EXPECT_EQ(Lines(dir / "bot/analytics.jsonl"), ExpectedAnalytics(trace, 1));

    // The same input without the bot, from a fresh folder: the same game, frame for frame.
    const ProgramRun replay =
        RunProgram(Run("replay", "--levels " + count + " --input " + (dir / "rec.jsonl") + " --trace " +
                                     (dir / "replay.trace")));
    ASSERT_EQ(replay.code, 0) << replay.out;
    EXPECT_EQ(SummaryOf(replay.out).frames, s.frames);
    EXPECT_EQ(testing_support::ReadFile(dir / "replay/prefs.json"),
              testing_support::ReadFile(dir / "bot/prefs.json"));
    EXPECT_EQ(testing_support::ReadFile(dir / "replay/analytics.jsonl"),
              testing_support::ReadFile(dir / "bot/analytics.jsonl"));
    EXPECT_EQ(testing_support::ReadFile(dir / "replay.trace"), testing_support::ReadFile(dir / "bot.trace"));
}

// A small screen: the swipes still travel far enough sideways and stay on it; the panel's
// button is found where the smaller layout puts it.
TEST_F(EveryLevel, TheBotWinsOnASmallScreenToo) {
    const ProgramRun r = RunProgram(Run("small", "--window 200x300 --autoplay --levels 2"));
    ASSERT_EQ(r.code, 0) << r.out;
    const Summary s = SummaryOf(r.out);
    EXPECT_EQ(s.won, 2) << r.out;
    EXPECT_EQ(s.lost, 0) << r.out;
}

TEST_F(EveryLevel, APlayerWhoTouchesOnceAndWaitsLosesEachLevel) {
    // The first touch starts the walk; then nothing: an enemy's attack or a shot ends the level.
    testing_support::WriteFile(dir / "tap.jsonl",
                               "{\"frame\": 30, \"pointer\": \"down\", \"x\": 270, \"y\": 480}\n"
                               "{\"frame\": 31, \"pointer\": \"up\", \"x\": 270, \"y\": 480}\n");
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string data = "idle" + std::to_string(level);
        StartAt(dir / data, level);
        // Bounded so that a level nobody can lose fails here instead of running for an hour.
        const ProgramRun r = RunProgram(Run(data, "--levels 1 --frames 30000 --input " + (dir / "tap.jsonl") +
                                                      " --trace " + (dir / (data + ".trace"))));
        ASSERT_EQ(r.code, 0) << r.out;
        const Summary s = SummaryOf(r.out);
        EXPECT_EQ(s.won, 0) << r.out;
        EXPECT_EQ(s.lost, 1) << r.out;
        const auto trace = Lines(dir / (data + ".trace"));
        ASSERT_FALSE(Raises(trace, "GameC.OnLevelStart").empty());
        EXPECT_EQ(Raises(trace, "GameC.OnLevelStart").front().second, json::array({level}));
        // The level end writes the record at once, level unchanged, nothing passed; a loss leaves
        // the analytics counter alone, so it was never stored.
        const json prefs = json::parse(testing_support::ReadFile(dir / (data + "/prefs.json")));
        EXPECT_EQ(prefs, json({{"Data", Record(level, "")}}));
        EXPECT_EQ(Lines(dir / (data + "/analytics.jsonl")), ExpectedAnalytics(trace, 1));
    }
}

// In this process: the first encounter of the first level is lost on purpose; the bot presses
// the lose panel's button, which plays the same level again, and wins it.
TEST_F(EveryLevel, AfterALossTheBotPressesTheLosePanelAndPlaysTheLevelAgain) {
    std::vector<std::string> args = {
        "spellpath",  "--headless", "--autoplay", "--levels", "2", "--content", SPELLPATH_SOURCE_CONTENT,
        "--data-dir", dir / "in"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    bool lost = false;
    std::vector<std::string> statuses;
    SetAppFrameHook([&](engine::World& world) {
        const auto& calls = engine::SdkCallLog::Current().Calls();
        statuses.clear();
        for (const auto& c : calls)
            if (c.value("event", "") == "progression")
                statuses.push_back(c.value("status", "") + " " + c.value("p2", ""));
        if (lost) return;
        auto* launch = world.FindFirst<LaunchController>();
        if (launch && launch->CanCastNow() && GameC::Instance) {
            lost = true;
            GameC::Instance->LevelEnd(false);
        }
    });
    testing::internal::CaptureStdout();
    const int code = RunApp(static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    SetAppFrameHook(nullptr);
    ASSERT_EQ(code, 0) << out;
    EXPECT_TRUE(lost);
    const Summary s = SummaryOf(out);
    EXPECT_EQ(s.lost, 1) << out;
    EXPECT_EQ(s.won, 1) << out;
    EXPECT_EQ(statuses, (std::vector<std::string>{"start Level_1", "fail Level_1", "start Level_1",
                                                  "complete Level_1"}));
}

TEST_F(EveryLevel, ARunKilledInTheMiddleOfALevelLeavesARecordTheNextRunReads) {
    ASSERT_GT(levels, 1);
    const std::string trace = dir / "killed.trace";
    // Frames enough for many levels, so that the run is still going when it is killed however
    // fast it plays (by default a headless run ends after a minute of game time).
    const std::string cmd =
        std::string(SPELLPATH_BINARY) + " " + Run("killed", "--autoplay --frames 100000000 --trace " + trace);
    const char* sh[] = {"/bin/sh", "-c", nullptr, nullptr};
    const std::string execCmd = "exec " + cmd + " >/dev/null 2>&1";
    sh[2] = execCmd.c_str();
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(sh), environ), 0);
    // Kill it once the second level is under way: its first encounter has begun. The trace is
    // read as it grows and looked at often, so that the kill comes long before that level ends.
    bool midLevel = false;
    std::string text;
    std::ifstream in;
    for (int i = 0; i < 120000 && !midLevel; ++i) {  // at most ten minutes, never expected
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!in.is_open()) {
            in.open(trace, std::ios::binary);
            if (!in.is_open()) continue;
        }
        char chunk[65536];
        in.clear();
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            text.append(chunk, static_cast<size_t>(in.gcount()));
        const size_t second = text.find(R"("event": "GameC.OnLevelStart", "args": [1])");
        midLevel =
            second != std::string::npos && text.find("GameC.OnStageStart", second) != std::string::npos;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(midLevel) << testing_support::ReadFile(trace);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The first win was saved at once when its panel was pressed.
    const json prefs = json::parse(testing_support::ReadFile(dir / "killed/prefs.json"));
    EXPECT_EQ(prefs, json({{"AH_GA_Level", 2}, {"Data", Record(1, "0,1,2")}}));
    // The next run starts where the record says, with the first level's tutorial passed.
    const ProgramRun next = RunProgram(Run("killed", "--frames 5 --trace " + (dir / "next.trace")));
    ASSERT_EQ(next.code, 0) << next.out;
    const auto starts = Raises(Lines(dir / "next.trace"), "GameC.OnLevelStart");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts.front().second, json::array({1}));
    const auto analytics = Lines(dir / "killed/analytics.jsonl");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().value("p2", ""), "Level_2");
    EXPECT_EQ(analytics.back().value("status", ""), "start");
}

}  // namespace
