// The game controller: start-up, level life cycle and the analytics reports that go with it.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include "src/GameFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DebugLogWindow.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdkCallLog.h"
#include "game/AnalyticsHelper.h"
#include "game/GameC.h"
#include "save/SLS.h"

namespace {

// Boots a main scene and two level scenes, steps the world frame by frame and compares what GameC
// leaves behind in the SDK call log, the preference store, the saved data and the journal. The
// constructor steps no frame, so a test can subscribe before the start-up step, which runs in the
// second frame. The singletons belong to the current world, so a case that boots again has to drop
// the old world first. The journal keeps the handlers' entries in call order, which lets a test
// compare an order of events as one list.
class Game : public gametest::GameFixture {
protected:
    Game() {
        Boot({{"main.json", MainScene()}, {"l1.json", LevelScene("L1")}, {"l2.json", LevelScene("L2")}},
             {"main.json", "l1.json", "l2.json"});
    }
    GameC& game() { return *GameC::Instance; }
    // The progression events so far, as "status:level name".
    std::vector<std::string> Progression() {
        // Keeps the order of the log and passes over calls of other kinds, such as init and
        // activate_app, so an expected list names level events alone.
        std::vector<std::string> out;
        for (const auto& c : engine::SdkCallLog::Current().Calls()) {
            if (c["event"] == "progression")
                out.push_back(c["status"].get<std::string>() + ":" + c["p2"].get<std::string>());
        }
        return out;
    }

public:
    std::vector<std::string> journal;
    void OnStart(int level) { journal.push_back("start " + std::to_string(level)); }
    void OnRestart() { journal.push_back("restart"); }
    void OnInit() { journal.push_back("init"); }
};

// The journal pointer has to be set before the event can be raised, since the handler uses it
// unchecked.
struct Listener : engine::Component {
    std::vector<std::string>* journal = nullptr;
    void OnInit() { journal->push_back("late init"); }
};

TEST_F(Game, StartUpRunsOnTheFrameAfterTheFirstFrameAndStartsTheSavedLevel) {
    ASSERT_TRUE(GameC::Instance);
    // Subscribed before any frame has run; after the second step the start event would already be
    // over.
    game().OnLevelStart.Add(this, &Game::OnStart);
    Step();  // GameC's first frame
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(engine::SdkCallLog::Current().Calls().empty());
    Step();  // the start-up step
    EXPECT_EQ(journal, (std::vector<std::string>{"start 0"}));
    auto calls = engine::SdkCallLog::Current().Calls();
    ASSERT_EQ(calls.size(), 4u);
    // Comparing the dumped text fixes the order of the keys as well as their values. Frame 2 is
    // the start-up step.
    EXPECT_EQ(calls[0].dump(), R"({"frame":2,"sdk":"analytics","event":"init"})");
    EXPECT_EQ(calls[1]["sdk"], "social");
    EXPECT_EQ(calls[2]["event"], "activate_app");
    // The event calls the saved level 0 Level_1: players' levels count from one, saved ones from
    // zero.
    EXPECT_EQ(
        calls[3].dump(),
        R"({"frame":2,"sdk":"analytics","event":"progression","status":"start","p1":"Game","p2":"Level_1"})");
    auto entries = engine::DebugLogWindow::Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Init");
    EXPECT_EQ(entries[0].category, "Analytics");
    EXPECT_EQ(entries[1].key, "StartLevel");
    EXPECT_EQ(entries[1].value, "Level_1");
    EXPECT_EQ(entries[1].color, engine::Color(0, 1, 0, 1));
}

TEST_F(Game, ASubscriberAfterTheStartUpStepIsNeverCalled) {
    Step(2);
    Listener& late = engine::CreateObject("Late").AddComponent<Listener>();
    late.journal = &journal;
    game().OnInitComplite.Add(&late, &Listener::OnInit);
    // A hundred quiet frames show that a late subscription is not answered afterwards and that the
    // event does not come round again.
    Step(100);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Game, AnalyticsSequences) {
    struct Case {
        const char* name;
        // Runs after the start-up step, which is why the expected progression of each case begins
        // with "start:Level_1".
        std::function<void(GameC&)> play;
        std::vector<std::string> progression;
        // Counts from zero while the counter below counts from one, so after one win they read 1
        // and 2.
        int savedLevel;
        int counter;  // "AH_GA_Level" afterwards
        int levelEnds;
    };
    std::vector<Case> cases = {
        {"first run", [](GameC&) {}, {"start:Level_1"}, 0, 1, 0},
        {"win then next level",
         [](GameC& g) {
             // The win itself moves both numbers on; NextLevel adds the start event but no further
             // step, as the same 1 and 2 in the case without it show.
             g.LevelEnd(true);
             g.NextLevel();
         },
         {"start:Level_1", "complete:Level_1", "start:Level_2"},
         1,
         2,
         1},
        {"loss then restart",
         [](GameC& g) {
             g.LevelEnd(false);
             g.RestartLevel();
         },
         {"start:Level_1", "fail:Level_1", "start:Level_1"},
         0,
         1,
         1},
        {"restart without a level end",
         [](GameC& g) { g.RestartLevel(); },
         {"start:Level_1", "start:Level_1"},
         0,
         1,
         0},
        // The first result of a level is its result: later reports are logged, not raised.
        {"a loss after the win",
         [](GameC& g) {
             g.LevelEnd(true);
             g.LevelEnd(false);
         },
         {"start:Level_1", "complete:Level_1"},
         1,
         2,
         1},
        {"a win after the loss",
         [](GameC& g) {
             g.LevelEnd(false);
             g.LevelEnd(true);
         },
         {"start:Level_1", "fail:Level_1"},
         0,
         1,
         1},
        {"four attackers report the loss",
         [](GameC& g) {
             // Four reports in a row leave one "fail" event and one raise of OnLevelEnd.
             for (int i = 0; i < 4; ++i) g.LevelEnd(false);
         },
         {"start:Level_1", "fail:Level_1"},
         0,
         1,
         1},
        // The win is stored at once, with what the next level's start would store.
        {"a win closed on the panel",
         [](GameC& g) { g.LevelEnd(true); },
         {"start:Level_1", "complete:Level_1"},
         1,
         2,
         1},
        {"a second level after a restart",
         [](GameC& g) {
             g.LevelEnd(false);
             // The restart opens the level for a new result, so the win after it counts as well:
             // two raises in all, and the saved level goes from 0 to 1.
             g.RestartLevel();
             g.LevelEnd(true);
             g.NextLevel();
         },
         {"start:Level_1", "fail:Level_1", "start:Level_1", "complete:Level_1", "start:Level_2"},
         1,
         2,
         2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the new world directly would construct it while the old one still exists, so
        // the reset has to be a step of its own.
        world_.reset();  // one world at a time: the game's singletons belong to the current one
        world_ = std::make_unique<engine::World>();
        Boot({{"main.json", MainScene()}, {"l1.json", LevelScene("L1")}}, {"main.json", "l1.json"});
        Step(2);
        int ends = 0;
        struct EndCounter {
            int* n;
            void On(bool) { ++*n; }
        } counter{&ends};
        // Subscribed after start-up and before play, so it sees the raises that the case itself
        // causes.
        GameC::Instance->OnLevelEnd.Add(&counter, &EndCounter::On);
        c.play(*GameC::Instance);
        EXPECT_EQ(Progression(), c.progression);
        EXPECT_EQ(SLS::Data().Game.Level.Value(), c.savedLevel);
        // The default of 1 means that a counter never written also passes where 1 is expected.
        EXPECT_EQ(engine::PreferenceStore::Current().GetInt("AH_GA_Level", 1), c.counter);
        EXPECT_EQ(ends, c.levelEnds);
        // The counter lives on the stack of this loop pass, so it is taken off before it goes out
        // of scope.
        GameC::Instance->OnLevelEnd.Remove(&counter, &EndCounter::On);
    }
}

// Both numbers are 32-bit as stored: at the top of the range they stay there, with a warning.
TEST_F(Game, TheTopOfTheLevelRangeIsWhereTheNumbersStay) {
    constexpr int top = std::numeric_limits<int>::max();
    // The counter is at the top before start-up, the saved level only after it, so start-up still
    // begins with level 0.
    engine::PreferenceStore::Current().SetInt("AH_GA_Level", top);
    Step(2);
    SLS::Data().Game.Level.SetValue(top);
    // Drops the messages of start-up, so the warnings found below come from the win and the step
    // to the next level.
    engine::Log::Clear();
    game().LevelEnd(true);
    game().NextLevel();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), top);
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("AH_GA_Level", 1), top);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "GameC: the level number 2147483647"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "AnalyticsHelper: the level counter"));
    // Adding one to 2147483647 would overflow a signed int, so the next level starts under the
    // same number.
    EXPECT_EQ(Progression().back(), "start:Level_2147483647");
}

// A player who closes the game on the win panel starts the next level: the record on disk
// already says so, even inside the save window of an earlier write.
TEST_F(Game, AWinIsWrittenToTheStoreAtTheWin) {
    Step(2);
    SLS::Data().Game.Coins.SetValue(5);  // opens a save window
    // No frame is stepped between the win and the reading below, so passing time cannot be what
    // closed the save window.
    game().LevelEnd(true);
    engine::PreferenceStore::Current().Flush();
    // With no record stored, the "{}" default still parses, and the level check then fails on a
    // null value instead of the parse throwing.
    auto record = nlohmann::json::parse(engine::PreferenceStore::Current().GetString("Data", "{}"));
    EXPECT_EQ(record["Game"]["Level"]["Value"], 1);
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("AH_GA_Level", 1), 2);
}

TEST_F(Game, RestartRaisesLevelStartBeforeLevelRestart) {
    Step(2);
    // Start-up has already raised its own level start, so the "start 0" in the journal can only be
    // the restart's.
    game().OnLevelStart.Add(this, &Game::OnStart);
    game().OnLevelRestart.Add(this, &Game::OnRestart);
    game().LevelEnd(false);
    game().RestartLevel();
    EXPECT_EQ(journal, (std::vector<std::string>{"start 0", "restart"}));
    game().OnLevelStart.Remove(this, &Game::OnStart);
    game().OnLevelRestart.Remove(this, &Game::OnRestart);
}

TEST_F(Game, TheFlagOfTheAnalyticsHelperStartsCleanInANewWorld) {
    Step(2);
    EXPECT_TRUE(AnalyticsHelper::LevelWasStarted());
    // Constructed while the first world still exists; the flag reads false at once, without a
    // frame being stepped.
    engine::World fresh;
    EXPECT_FALSE(AnalyticsHelper::LevelWasStarted());
}

}  // namespace
