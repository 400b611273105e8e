// The real program on the command line: usage errors, data folders, content checking, and a
// headless boot that starts the saved level and reports it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/World.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using Result = testing_support::ProgramRun;
using testing_support::RunProgram;

// Runs the program's entry point in this process with a frame hook standing in for a player.
Result RunInProcess(std::vector<std::string> args, std::function<void(engine::World&)> hook) {
    // The program name takes the place of argv[0]. It goes in before argv is filled, because
    // inserting into `args` afterwards could move the strings and leave the collected pointers
    // dangling.
    args.insert(args.begin(), "spellpath");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The hook is state of the whole process: it has to be set before RunApp and cleared
    // afterwards, or the next in-process run would call a lambda whose captured locals are gone.
    SetAppFrameHook(std::move(hook));
    testing::internal::CaptureStdout();
    Result r;
    r.code = RunApp(static_cast<int>(argv.size()), argv.data());
    r.out = testing::internal::GetCapturedStdout();
    SetAppFrameHook(nullptr);
    return r;
}

// Counts line ends, not pieces of text: "a\nb" gives 1, and a message without its closing newline
// gives 0.
size_t Lines(const std::string& s) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

TEST(CommandLine, UsageErrorsAreOneLineAndTouchNothing) {
    testing_support::TempDir dir;
    // This folder is never created by the test, so its mere existence after a run shows that the
    // program got past its argument checks.
    std::string data = "--data-dir " + (dir / "data");
    struct Case {
        std::string args;
        const char* fragment;
    };
    // In the second case `--frames` is followed directly by `--data-dir`, so its number is
    // missing. The quotes in `' 7'` carry the space into the argument. `--dt 2` is refused
    // although 1 is accepted in TheFixedStepIsTheOneAskedFor, so the upper limit lies from 1 to
    // below 2.
    std::vector<Case> cases = {
        {"--headless --bogus " + data, "--bogus"},
        {"--headless --frames " + data, "--frames"},
        {"--headless --frames -3 " + data, "--frames"},
        {"--headless --dt abc " + data, "--dt"},
        {"--headless --window 12x " + data, "--window"},
        {"--headless --content /no/such/folder " + data, "--content"},
        {"--headless --scene /etc/hostname " + data, "inside the content folder"},
        // Only plain decimal numbers, with plain messages.
        {"--headless --frames 0 " + data, "--frames must be a whole number ≥ 1, got '0'"},
        {"--headless --frames 0x10 " + data, "--frames must be a whole number ≥ 1, got '0x10'"},
        {"--headless --frames ' 7' " + data, "--frames must be a whole number ≥ 1, got ' 7'"},
        {"--headless --levels 1e3 " + data, "--levels must be a whole number ≥ 1"},
        {"--headless --seed -1 " + data, "--seed must be a whole number"},
        {"--headless --dt nan " + data, "--dt must be a number of seconds"},
        {"--headless --dt inf " + data, "--dt must be a number of seconds"},
        {"--headless --dt 2 " + data, "--dt must be a number of seconds"},
    };
    for (const auto& c : cases) {
        Result r = RunProgram(c.args);
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.out;
        EXPECT_EQ(Lines(r.out), 1u) << r.out;
        EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
        // The limit is in bytes, not characters: the "≥" in some messages takes three in UTF-8.
        EXPECT_LT(r.out.size(), 160u) << r.out;
        // Checked after each case, because all cases share the folder and one that created it
        // would otherwise be hard to name.
        EXPECT_FALSE(fs::exists(dir / "data")) << c.args;
    }
}

TEST(CommandLine, AnUnusableDataFolderIsRefused) {
    testing_support::TempDir dir;
    // A plain file stands where the folder should be; its content is compared at the end to show
    // that the refusal did not overwrite it.
    testing_support::WriteFile(dir / "file", "x");
    Result r = RunProgram("--headless --frames 5 --data-dir " + (dir / "file"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Lines(r.out), 1u);
    EXPECT_EQ(testing_support::ReadFile(dir / "file"), "x");
}

// A read-only data folder still holds the player's progress: the run starts the saved level and
// only saving is off.
TEST(CommandLine, AReadOnlyDataFolderIsPlayedFromItsSavedLevel) {
    testing_support::TempDir dir;
    const fs::path data = dir.Path() / "locked";
    fs::create_directories(data);
    // "Data" is a string that itself holds JSON, so the record is encoded twice. The two level
    // numbers differ: a run that took its level from AH_GA_Level would start 3 instead of the
    // expected 4.
    nlohmann::json prefs = {{"Data", R"({"Game":{"Level":{"Value":4}}})"}, {"AH_GA_Level", 3}};
    testing_support::WriteFile((data / "prefs.json").string(), prefs.dump());
    const auto readable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Write permission goes only after prefs.json is in place, since an ordinary user could not
    // create the file in a locked folder.
    fs::permissions(data, readable);
    // Root writes anywhere: for the run, act as nobody, who can read the folder but not write it.
    const bool root = ::geteuid() == 0;
    // The parent folder must let other users through, or nobody could not reach `data` at all.
    // This has to happen before the user is switched, because only the owner or root may change
    // permissions.
    if (root) fs::permissions(dir.Path(), readable | fs::perms::owner_write);
    if (root) {
        // Only the effective user changes; the real one stays root, which is what allows the way
        // back after the run.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    int started = -1;
    testing::internal::CaptureStderr();
    Result r =
        RunInProcess({"--headless", "--frames", "5", "--data-dir", data.string()}, [&](engine::World& world) {
            // The fresh boot below logs its level start at frame 2, so frame 3 looks at the record
            // once play has begun. If the hook never gets there, `started` stays -1 and the
            // comparison with 4 fails.
            if (world.FrameCount() == 3) started = SLS::Data().Game.Level.Value();
        });
    const std::string err = testing::internal::GetCapturedStderr();
    if (root) {
        // Root has to be back before the permissions are restored, as nobody does not own the
        // folder and may not change it.
        ASSERT_EQ(::seteuid(0), 0);
    }
    // An ordinary user needs write permission on the folder again before the file in it can be
    // deleted.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(r.code, 0) << err;
    EXPECT_EQ(started, 4);
    EXPECT_NE(err.find("saving is off"), std::string::npos) << err;
    // Compared as text, so even rewriting the same values in another layout would count as a
    // write.
    EXPECT_EQ(testing_support::ReadFile((data / "prefs.json").string()), prefs.dump());
}

TEST(CommandLine, HeadlessBootStartsTheSavedLevelAndReportsIt) {
    testing_support::TempDir dir;
    std::string data = dir / "fresh";  // a missing data folder is created
    Result r = RunProgram("--headless --frames 300 --data-dir " + data);
    ASSERT_EQ(r.code, 0) << r.out;
    // 300 frames making 5.00 s means a default step of 1/60 s.
    EXPECT_NE(r.out.find("headless run: 300 frames, 0 levels won, 0 levels lost, 5.00 s simulated"),
              std::string::npos)
        << r.out;
    std::string log = testing_support::ReadFile(data + "/analytics.jsonl");
    // The log is searched as raw text, so the order of the keys and the frame number are part of
    // what is checked.
    EXPECT_NE(log.find(R"({"frame":2,"sdk":"analytics","event":"init"})"), std::string::npos) << log;
    EXPECT_NE(
        log.find(
            R"({"frame":2,"sdk":"analytics","event":"progression","status":"start","p1":"Game","p2":"Level_1"})"),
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
            // The win has to be declared before going on: NextLevel is what moves the record to
            // the next level, and both calls fall in the same frame.
            GameC::Instance->LevelEnd(true);
            GameC::Instance->NextLevel();
        }
    });
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("1 levels won"), std::string::npos) << r.out;
    auto prefs = nlohmann::json::parse(testing_support::ReadFile(data + "/prefs.json"));
    auto record = nlohmann::json::parse(prefs["Data"].get<std::string>());
    // The record counts levels from 0 and the analytics counter from 1, so one win takes them from
    // 0 to 1 and from 1 to 2.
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
    // The event takes an object and a member function, so the count is reached through a pointer.
    // `counter` is declared outside the hook to stay alive for the whole run.
    struct InitCounter {
        int* n;
        void On() { ++*n; }
    } counter{&initRaised};
    Result r =
        RunInProcess({"--headless", "--frames", "60", "--data-dir", dir / "d"}, [&](engine::World& world) {
            // Subscribing at the first frame puts the handler in place before the event is raised;
            // a later subscription would miss it and leave the count at 0.
            if (world.FrameCount() == 1 && GameC::Instance)
                GameC::Instance->OnInitComplite.Add(&counter, &InitCounter::On);
            if (world.FrameCount() == 30)
                for (size_t i = 0; i < world.SceneCount(); ++i) scenes.push_back(world.GetSceneAt(i).Name());
        });
    ASSERT_EQ(r.code, 0);
    // The order matters as well: the main scene comes first and the level is added after it.
    EXPECT_EQ(scenes, (std::vector<std::string>{"scenes/Main.json", "scenes/Level1.json"}));
    EXPECT_EQ(initRaised, 1);
}

// --dt is the step taken, as given; without --frames a run lasts a minute of game time.
TEST(CommandLine, TheFixedStepIsTheOneAskedFor) {
    testing_support::TempDir dir;
    struct Case {
        std::string args;
        const char* summary;
    };
    // 10 frames of 0.5 s make 5.00 s. The second case gives no frame count, so a minute divided by
    // a step of 1 s makes 60 frames.
    for (const Case& c :
         {Case{"--frames 10 --dt 0.5", "10 frames, 0 levels won, 0 levels lost, 5.00 s simulated"},
          Case{"--dt 1", "60 frames, 0 levels won, 0 levels lost, 60.00 s simulated"}}) {
        Result r = RunProgram("--headless " + c.args + " --data-dir " + (dir / "d"));
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find(c.summary), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(CommandLine, ARelativeXdgDataHomeIsIgnored) {
    testing_support::TempDir dir;
    // The run starts inside the temporary folder, so a relative path that was honoured would show
    // up as `relative` there, where the test looks. HOME points there too, which keeps the
    // fallback away from the user's own files.
    const std::string env =
        "cd " + dir.Path().string() + " && env XDG_DATA_HOME=relative HOME=" + (dir / "home") + " ";
    Result r = RunProgram("--headless --frames 3", env);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(fs::exists(dir / "relative"));
    EXPECT_TRUE(fs::exists(dir / "home/.local/share/spellpath/analytics.jsonl"));
}

// A level scene that fails to load is bad content: the run stops with 1.
TEST(CommandLine, ALevelThatCannotBeLoadedEndsTheRunWithOne) {
    testing_support::TempDir dir;
    // The whole content is copied so that the broken level is its only difference from the real
    // one, and the source folder stays untouched.
    fs::copy(SPELLPATH_SOURCE_CONTENT, dir.Path() / "content", fs::copy_options::recursive);
    testing_support::WriteFile(dir / "content/scenes/Level1.json", "{broken");
    Result r =
        RunProgram("--headless --frames 120 --content " + (dir / "content") + " --data-dir " + (dir / "d"));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("scenes/Level1.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("a scene could not be loaded"), std::string::npos) << r.out;
}

// The data folder disappears while the player wins a level: the change waits in the store and is
// written when the folder is back; if it never comes back, the run ends with 2.
TEST(CommandLine, AWriteThatNeverWorksEndsTheRunWithTwo) {
    struct Case {
        const char* name;
        bool folderComesBack;
        int code;
    };
    for (const Case& c : {Case{"folder back", true, 0}, Case{"folder gone", false, 2}}) {
        // Names the case in every failure message of this round, as both rounds run the same
        // lines.
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const std::string data = dir / "run";
        Result r =
            RunInProcess({"--headless", "--frames", "60", "--data-dir", data}, [&](engine::World& world) {
                if (world.FrameCount() == 10 && GameC::Instance) {
                    // The folder goes before the level ends, so that saves caused by the win
                    // already find nowhere to write.
                    fs::remove_all(data);
                    GameC::Instance->LevelEnd(true);
                    GameC::Instance->NextLevel();
                }
                // Only an empty folder returns, so a prefs.json found in it later must have been
                // written after frame 30. The remaining frames up to 60 and the exit are the
                // chances to do so.
                if (world.FrameCount() == 30 && c.folderComesBack) fs::create_directories(data);
            });
        EXPECT_EQ(r.code, c.code);
        if (c.folderComesBack) {
            auto prefs = nlohmann::json::parse(testing_support::ReadFile(data + "/prefs.json"));
            EXPECT_EQ(nlohmann::json::parse(prefs["Data"].get<std::string>())["Game"]["Level"]["Value"], 1);
            EXPECT_EQ(prefs["AH_GA_Level"], 2);
        } else {
            // The program must not recreate the lost folder by itself either.
            EXPECT_FALSE(fs::exists(data));
        }
    }
}

// A change still waiting for the save window when the run ends is written at exit.
TEST(CommandLine, AChangeWaitingForTheSaveWindowIsWrittenAtExit) {
    testing_support::TempDir dir;
    const std::string data = dir / "run";
    Result r = RunInProcess({"--headless", "--frames", "20", "--data-dir", data}, [](engine::World& world) {
        // At 1/60 s a frame, the run ends about 0.15 s after the second change, so the test relies
        // on a save window longer than that. A file still holding 1 would mean that the exit
        // dropped the waiting value.
        if (world.FrameCount() == 10) SLS::Data().Game.Coins.SetValue(1);  // written at once
        if (world.FrameCount() == 11) SLS::Data().Game.Coins.SetValue(2);  // waits for the window
    });
    ASSERT_EQ(r.code, 0);
    auto prefs = nlohmann::json::parse(testing_support::ReadFile(data + "/prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(prefs["Data"].get<std::string>())["Game"]["Coins"]["Value"], 2);
}

TEST(CommandLine, ASceneFileOpensOnItsOwn) {
    testing_support::TempDir dir;
    // The path lies in the content folder; one outside it is refused, as the `/etc/hostname` case
    // above shows.
    Result r = RunProgram("--headless --frames 10 --data-dir " + (dir / "d") + " --scene " +
                          std::string(SPELLPATH_SOURCE_CONTENT) + "/scenes/Level2.json");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 10 frames"), std::string::npos) << r.out;
}

TEST(CommandLine, CheckContentListsEveryErrorAndFailsOnThem) {
    // First the default content has to pass, which also shows that the check does not fail on
    // everything.
    Result ok = RunProgram("--check-content");
    EXPECT_EQ(ok.code, 0) << ok.out;
    testing_support::TempDir dir;
    fs::create_directories(dir.Path() / "scenes");
    // Three faults are planted: a scene that is listed but not there, a field GameC does not have,
    // and an unknown component type. They sit in different places, so the total of 3 is reached
    // only if checking goes on after the first error.
    testing_support::WriteFile(dir / "build.json",
                               R"({"scenes": ["scenes/Main.json", "scenes/Missing.json"]})");
    testing_support::WriteFile(
        dir / "scenes/Main.json",
        R"({"objects": [{"name": "Game", "components": [{"type": "GameC", "speed": 1}, {"type": "Nope"}]}]})");
    Result bad = RunProgram("--check-content --content " + dir.Path().string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("scenes/Main.json: Game: GameC.speed: unknown field"), std::string::npos)
        << bad.out;
    EXPECT_NE(bad.out.find("scenes/Main.json: Game: Nope: unknown component type"), std::string::npos);
    EXPECT_NE(bad.out.find("scenes/Missing.json: the file cannot be read"), std::string::npos);
    EXPECT_NE(bad.out.find("3 error(s)"), std::string::npos);
}

}  // namespace
