// The real program on the command line: usage errors, data folders, content checking, and a
// headless boot that starts the saved level and reports it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/World.h"
#include "game/GameC.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out;  // stdout and stderr together
};

Result RunProgram(const std::string& args) {
    Result r;
    std::string cmd = std::string(SPELLPATH_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the program's entry point in this process with a frame hook standing in for a player.
Result RunInProcess(std::vector<std::string> args, std::function<void(engine::World&)> hook) {
    args.insert(args.begin(), "spellpath");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    SetAppFrameHook(std::move(hook));
    testing::internal::CaptureStdout();
    Result r;
    r.code = RunApp(static_cast<int>(argv.size()), argv.data());
    r.out = testing::internal::GetCapturedStdout();
    SetAppFrameHook(nullptr);
    return r;
}

size_t Lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

TEST(CommandLine, UsageErrorsAreOneLineAndTouchNothing) {
    testing_support::TempDir dir;
    std::string data = "--data-dir " + (dir / "data");
    struct Case {
        std::string args;
        const char* fragment;
    };
    std::vector<Case> cases = {
        {"--headless --bogus " + data, "--bogus"},
        {"--headless --frames " + data, "--frames"},
        {"--headless --frames -3 " + data, "--frames"},
        {"--headless --dt abc " + data, "--dt"},
        {"--headless --window 12x " + data, "--window"},
        {"--headless --content /no/such/folder " + data, "--content"},
        {"--headless --scene /etc/hostname " + data, "inside the content folder"},
    };
    for (const auto& c : cases) {
        Result r = RunProgram(c.args);
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.out;
        EXPECT_EQ(Lines(r.out), 1u) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(dir / "data")) << c.args;
    }
}

TEST(CommandLine, AnUnusableDataFolderIsRefused) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir / "file", "x");
    Result r = RunProgram("--headless --frames 5 --data-dir " + (dir / "file"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Lines(r.out), 1u);
    EXPECT_EQ(testing_support::ReadFile(dir / "file"), "x");
    if (::geteuid() != 0) {
        fs::create_directories(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        r = RunProgram("--headless --frames 5 --data-dir " + (dir / "locked"));
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find("cannot be written"), std::string::npos);
        fs::permissions(dir / "locked", fs::perms::owner_all);
    }
}

TEST(CommandLine, HeadlessBootStartsTheSavedLevelAndReportsIt) {
    testing_support::TempDir dir;
    std::string data = dir / "fresh";  // a missing data folder is created
    Result r = RunProgram("--headless --frames 300 --data-dir " + data);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 300 frames, 0 levels won, 0 levels lost, 5.00 s simulated"), std::string::npos)
        << r.out;
    std::string log = testing_support::ReadFile(data + "/analytics.jsonl");
    EXPECT_NE(log.find(R"({"frame":2,"sdk":"analytics","event":"init"})"), std::string::npos) << log;
    EXPECT_NE(log.find(R"({"frame":2,"sdk":"analytics","event":"progression","status":"start","p1":"Game","p2":"Level_1"})"),
              std::string::npos)
        << log;
    // Nothing changed in the record, so nothing was saved.
    if (fs::exists(data + "/prefs.json")) {
        auto prefs = nlohmann::json::parse(testing_support::ReadFile(data + "/prefs.json"));
        EXPECT_FALSE(prefs.contains("Data"));
    }
}

TEST(CommandLine, ALevelWonAndTheNextStartedIsSaved) {
    testing_support::TempDir dir;
    std::string data = dir / "run";
    // A scripted player: win the first level at frame 10 and go on to the next.
    Result r = RunInProcess({"--headless", "--frames", "120", "--data-dir", data}, [](engine::World& world) {
        if (world.FrameCount() == 10 && GameC::Instance) {
            GameC::Instance->LevelEnd(true);
            GameC::Instance->NextLevel();
        }
    });
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("1 levels won"), std::string::npos) << r.out;
    auto prefs = nlohmann::json::parse(testing_support::ReadFile(data + "/prefs.json"));
    auto record = nlohmann::json::parse(prefs["Data"].get<std::string>());
    EXPECT_EQ(record["Game"]["Level"]["Value"], 1);
    EXPECT_EQ(prefs["AH_GA_Level"], 2);
    std::string log = testing_support::ReadFile(data + "/analytics.jsonl");
    EXPECT_NE(log.find(R"("status":"complete","p1":"Game","p2":"Level_1")"), std::string::npos);
    EXPECT_NE(log.find(R"("status":"start","p1":"Game","p2":"Level_2")"), std::string::npos);
}

TEST(CommandLine, BootLoadsTheFirstLevelNextToTheMainScene) {
    testing_support::TempDir dir;
    std::vector<std::string> scenes;
    int initRaised = 0;
    struct InitCounter {
        int* n;
        void On() { ++*n; }
    } counter{&initRaised};
    Result r = RunInProcess({"--headless", "--frames", "60", "--data-dir", dir / "d"}, [&](engine::World& world) {
        if (world.FrameCount() == 1 && GameC::Instance) GameC::Instance->OnInitComplite.Add(&counter, &InitCounter::On);
        if (world.FrameCount() == 30)
            for (size_t i = 0; i < world.SceneCount(); ++i) scenes.push_back(world.GetSceneAt(i).Name());
    });
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"scenes/Main.json", "scenes/Level1.json"}));
    EXPECT_EQ(initRaised, 1);
}

TEST(CommandLine, ASceneFileOpensOnItsOwn) {
    testing_support::TempDir dir;
    Result r = RunProgram("--headless --frames 10 --data-dir " + (dir / "d") + " --scene " +
                          std::string(SPELLPATH_SOURCE_CONTENT) + "/scenes/Level2.json");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 10 frames"), std::string::npos) << r.out;
}

TEST(CommandLine, CheckContentListsEveryErrorAndFailsOnThem) {
    Result ok = RunProgram("--check-content");
    EXPECT_EQ(ok.code, 0) << ok.out;
    testing_support::TempDir dir;
    fs::create_directories(dir.Path() / "scenes");
    testing_support::WriteFile(dir / "build.json", R"({"scenes": ["scenes/Main.json", "scenes/Missing.json"]})");
    testing_support::WriteFile(dir / "scenes/Main.json",
                               R"({"objects": [{"name": "Game", "components": [{"type": "GameC", "speed": 1}, {"type": "Nope"}]}]})");
    Result bad = RunProgram("--check-content --content " + dir.Path().string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("scenes/Main.json: Game: GameC.speed: unknown field"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("scenes/Main.json: Game: Nope: unknown component type"), std::string::npos);
    EXPECT_NE(bad.out.find("scenes/Missing.json: the file cannot be read"), std::string::npos);
    EXPECT_NE(bad.out.find("3 error(s)"), std::string::npos);
}

}  // namespace
