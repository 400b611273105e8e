// The tutorial of the first two levels as the shipped interface template plays it: the main
// scene's game controller, save system, level controller and input with the real tutorial
// UI, level scenes without a walk. Encounters are announced through GameC (as the trigger on
// the player does), swipes go in as real pointer drags, frames are stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameC.h"
#include "input/InputSystem.h"
#include "registry/GameTypes.h"
#include "save/SLS.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialController.h"

namespace {

using Vendrel::UI::TutorialController;
using Dir = InputSystem::SwipeDirection;

// The tests boot a small main scene holding the real tutorial template, then play levels by
// announcing zones, stage ends and level ends through GameC and by injecting pointer input. After
// each step they look at which hints are active, where panel parts and the legend stand, how fast
// time runs and which tutorial numbers the record lists as passed. Boot comes first in every test,
// since the helpers look up objects of the loaded scene. The controller, time scale and saved
// record carry over from step to step, so the order of calls within a test matters. This text is
// left open at the end; Boot closes it.
const char* kMain = R"({"objects": [
    {"name": "Game", "components": [{"type": "GameC"}]},
    {"name": "Save System", "components": [{"type": "SaveLoadSystem"}]},
    {"name": "Levels", "components": [{"type": "LevelsController"}, {"type": "SceneLevelsProvider"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Input", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": true},
            {"type": "InputSystem"}, {"type": "CustomSwipe"}]},
        {"template": "templates/ui/Tutorial.json"})";

// Shown looks these up by name in the layout and not in the controller's own item list, so it also
// reports objects the controller does not treat as items.
const char* kItems[] = {"Fire Panel",   "Ice Panel",      "Earth Panel", "Fire Reminder",
                        "Ice Reminder", "Earth Reminder", "Start Hint"};

class Tutorial : public testing_support::WorldTest {
protected:
    // The scene text names components by type, so the game's types are registered before any Boot.
    // Tests that replace the world boot again without repeating this.
    Tutorial() { RegisterGameTypes(); }

    // Boots the game; `overrides` go on the tutorial's instance, `record` is the saved record.
    void Boot(const std::string& overrides = "", const std::string& record = "") {
        // The record goes into the store before the scene with the save system is loaded, so that
        // start-up already sees it.
        if (!record.empty()) engine::PreferenceStore::Current().SetString("Data", record);
        library = engine::ContentLibrary::Create("content");
        std::string main = kMain;
        // Inserting one character before the end puts the overrides inside the closing brace of
        // the template entry, as a further member of it.
        if (!overrides.empty()) main.insert(main.size() - 1, R"(, "overrides": )" + overrides);
        // The added brackets close, in order, the canvas's children, the canvas, the object list
        // and the whole scene.
        library->SetFileText("test/main.json", main + "]}]}");
        for (const char* level : {"test/level0.json", "test/level1.json", "test/level2.json"})
            library->SetFileText(level, R"({"objects": [{"name": "Ground"}]})");
        // The main scene has build index 0, which O relies on, so level N has build index N + 1.
        W().SetBuildList(library->MakeBuildEntries(
            {"test/main.json", "test/level0.json", "test/level1.json", "test/level2.json"}));
        ASSERT_NE(W().LoadSceneNow(0), nullptr)
            << (engine::Log::Entries().empty() ? "" : engine::Log::Entries().back().Line());
        Step(10);  // start-up, the first level loaded
        ASSERT_NE(engine::FindFirst<TutorialController>(), nullptr);
    }
    TutorialController& T() { return *engine::FindFirst<TutorialController>(); }
    // Paths are relative to the tutorial's frame in the main scene. Inactive objects are found
    // too, which the checks for hidden parts depend on.
    engine::SceneObject& O(const std::string& path) {
        engine::SceneObject* o = W().GetSceneByBuildIndex(0)->Find("Canvas/Tutorial/Frame/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::RectTransform& R(const std::string& path) { return *O(path).Get<engine::RectTransform>(); }
    float Alpha(const std::string& path) { return O(path).Get<engine::Image>()->GetColor().a; }
    std::set<std::string> Shown() {
        // ActiveSelf reads an item's own flag, so a hidden parent would not change the result.
        std::set<std::string> s;
        for (const char* item : kItems)
            if (O(item).ActiveSelf()) s.insert(item);
        return s;
    }
    // Returns a copy, so a result taken earlier does not change with the record.
    std::vector<int> Passed() { return *SLS::Data().TutorialData.Passed.Value(); }
    // A real drag of 300 px; `dir` is what the input layer reports (Left: the finger goes right).
    void Swipe(Dir dir) {
        const engine::Vec2 from{270, 480};
        // Left and Right are mirrored against the finger: Left moves it from x 270 to 570, Right
        // from 270 to -30. Any other direction drags 300 along y, which the tests use for Up.
        const engine::Vec2 by = dir == Dir::Left    ? engine::Vec2{300, 0}
                                : dir == Dir::Right ? engine::Vec2{-300, 0}
                                                    : engine::Vec2{0, 300};
        // Press, half-way move and release each get a frame of their own, so the input layer sees
        // a drag in progress rather than a single jump.
        engine::Input::InjectPointerDown(from);
        Step();
        engine::Input::InjectPointerMove(from + by * 0.5f);
        Step();
        engine::Input::InjectPointerUp(from + by);
        Step();
    }
    // Press and release at the same point, with no travel, so this is a touch and not a swipe. It
    // is what takes the start hint away.
    void Touch() {
        engine::Input::InjectPointerDown({270, 480});
        Step();
        engine::Input::InjectPointerUp({270, 480});
        Step();
    }
    // Long enough for any time-scale tween of the tutorial to finish (1 s at a scale of 0.2).
    void Settle() { Step(600); }

    // Held by the fixture, so the library stays alive for the levels that load after Boot has
    // returned.
    std::shared_ptr<engine::ContentLibrary> library;
};

// One row of a played level: what happens, then what shows and how fast the game runs.
struct Row {
    std::string what;
    std::function<void()> act;
    std::set<std::string> shown;
    // The scale expected once the row's action has run, including any settling inside it.
    float timeScale;
};

// Rows build on each other: each action starts from the state the row before left behind, and a
// failed check does not stop the later rows. Shown is a protected member of the fixture, out of
// reach for a free function, so the test passes it in as a lambda.
void Play(Tutorial* t, const std::vector<Row>& rows, const std::function<std::set<std::string>()>& shown) {
    for (const Row& r : rows) {
        r.act();
        EXPECT_EQ(shown(), r.shown) << r.what;
        EXPECT_NEAR(engine::Time::TimeScale(), r.timeScale, 1e-4f) << r.what;
        (void)t;
    }
}

TEST_F(Tutorial, FirstLevelShowsEachHintSlowsTimeAndBuildsTheLegend) {
    Boot();
    EXPECT_EQ(T().LevelIndex(), 0);
    // The argument is the level's index, not the number of the hint; the controller picks the hint
    // from how far the level has got.
    auto zone = [] { GameC::Instance->TutorialStart(0); };
    // In the first level a panel stays active after its hint, as part of the legend, so the
    // expected sets only grow.
    const std::set<std::string> fire{"Fire Panel"}, fireIce{"Fire Panel", "Ice Panel"},
        all{"Fire Panel", "Ice Panel", "Earth Panel"};
    // A zone slows time to 0.2 and any swipe brings it back to 1, but only the right swipe or the
    // end of the stage moves on to the next hint. After the wrong swipe it is StageEnd that makes
    // the second zone show ice; after the ice swipe the third zone shows earth with no StageEnd
    // between.
    Play(this,
         {
             {"the level starts", [] {}, {"Start Hint"}, 1.0f},
             {"the first touch", [&] { Touch(); }, {}, 1.0f},
             {"the first zone", [&] { zone(), Settle(); }, fire, 0.2f},
             {"a wrong swipe", [&] { Swipe(Dir::Right), Settle(); }, fire, 1.0f},
             {"the zone is cleared", [&] { GameC::Instance->StageEnd(), Settle(); }, fire, 1.0f},
             {"the second zone", [&] { zone(), Settle(); }, fireIce, 0.2f},
             {"the ice swipe", [&] { Swipe(Dir::Right), Settle(); }, fireIce, 1.0f},
             {"the zone is cleared", [&] { GameC::Instance->StageEnd(), Settle(); }, fireIce, 1.0f},
             {"the third zone", [&] { zone(), Settle(); }, all, 0.2f},
             {"the earth swipe", [&] { Swipe(Dir::Up), Settle(); }, all, 1.0f},
             {"a fourth zone: no hint, but the last one is not passed yet", [&] { zone(), Settle(); }, all,
              0.2f},
             {"any swipe", [&] { Swipe(Dir::Left), Settle(); }, all, 1.0f},
         },
         [&] { return Shown(); });
    // Every panel flew into the legend; the texts, dimmers and swiping hands are gone, the
    // panels stay.
    for (const char* p : {"Fire Panel", "Ice Panel", "Earth Panel"}) {
        // Checked through the hierarchy, because a hand also counts as gone when something above
        // it is switched off.
        EXPECT_FALSE(O(std::string(p) + "/Hand").ActiveInHierarchy()) << p;
        EXPECT_FALSE(O(std::string(p) + "/Text").ActiveSelf()) << p;
        EXPECT_FALSE(O(std::string(p) + "/Background").ActiveSelf()) << p;
        EXPECT_NEAR(Alpha(std::string(p) + "/Big Arrow"), 0.0f, 1e-4f) << p;
    }
    EXPECT_NEAR(Alpha("Legend"), 1.0f, 1e-4f);
    // Finishing the hints records nothing yet; the numbers are added only when the level is won.
    EXPECT_TRUE(Passed().empty());
    GameC::Instance->LevelEnd(true);
    EXPECT_EQ(Passed(), (std::vector<int>{0, 1, 2}));
    // No frame is stepped between the win and this check, so the numbers must have reached the
    // store within LevelEnd.
    EXPECT_NE(engine::PreferenceStore::Current().GetString("Data").find(R"("Passed":{"Value":[0,1,2]})"),
              std::string::npos)
        << "written at once: " << engine::PreferenceStore::Current().GetString("Data");
    // The next levels of the same session show the legend and nothing of the panels.
    for (int level : {1, 2}) {
        GameC::Instance->NextLevel();
        // Two seconds, enough for the next level to load and for a wrongly started panel to show
        // its hand.
        Step(120);
        for (const char* p : {"Fire Panel", "Ice Panel", "Earth Panel"})
            EXPECT_FALSE(O(std::string(p) + "/Hand").ActiveInHierarchy()) << p << " in level " << level;
        GameC::Instance->LevelEnd(true);
    }
}

TEST_F(Tutorial, TheRightSwipeFliesEachPanelToItsLegendPlace) {
    struct Case {
        const char* panel;
        Dir swipe;
        // Anchored positions at which the icon and the small arrow come to rest in the legend.
        engine::Vec2 icon, arrow;
        float legendAlpha;  // only the fire panel brings the legend's background up
    };
    const Case cases[] = {
        {"Fire Panel", Dir::Left, {462, 1102}, {378.3f, 1102}, 1.0f},
        {"Ice Panel", Dir::Right, {459, 1003.5f}, {379.4f, 993.5f}, 0.0f},
        {"Earth Panel", Dir::Up, {457.8f, 900}, {376.9f, 894.5f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The old world is destroyed before the next is built. Assigning the new one directly
        // would have both alive for a moment.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        Boot();
        const std::string p = c.panel;
        engine::Vec2 iconStart = R(p + "/Element").anchoredPosition;
        // The panel is switched on without announcing a zone, so time is never slowed and the 90
        // frames below are a full 1.5 s of game time.
        O(p).SetActive(true);  // as its hint shows it
        Swipe(c.swipe);
        Step(90);  // 1.5 s at full speed
        EXPECT_NEAR(R(p + "/Element").anchoredPosition.x, c.icon.x, 1e-3f);
        EXPECT_NEAR(R(p + "/Element").anchoredPosition.y, c.icon.y, 1e-3f);
        EXPECT_NEAR(R(p + "/Small Arrow").anchoredPosition.x, c.arrow.x, 1e-3f);
        EXPECT_NEAR(R(p + "/Small Arrow").anchoredPosition.y, c.arrow.y, 1e-3f);
        // Icon and arrow shrink to 0.26 of their size on the way to the legend.
        EXPECT_NEAR(O(p + "/Element").GetTransform().LocalScale().x, 0.26f, 1e-4f);
        EXPECT_NEAR(O(p + "/Small Arrow").GetTransform().LocalScale().y, 0.26f, 1e-4f);
        EXPECT_NEAR(Alpha(p + "/Big Arrow"), 0.0f, 1e-4f);
        EXPECT_NEAR(Alpha("Legend"), c.legendAlpha, 1e-4f);
        EXPECT_TRUE(O(p).ActiveSelf());
        // Shows that the icon started somewhere else, so the position checks above can't pass
        // without a flight.
        EXPECT_NE(iconStart, c.icon);
    }
}

TEST_F(Tutorial, ALostFirstLevelPutsThePanelsBackAndNoLongerHearsLevelEnds) {
    Boot();
    Touch();
    GameC::Instance->TutorialStart(0);
    Swipe(Dir::Left);  // the fire panel flies in
    Step(30);          // and is lost half-way
    // The stage ends while the fire panel is still in flight, and the next zone opens the ice hint
    // on top of it. The loss therefore meets a running flight and slowed time together.
    GameC::Instance->StageEnd();
    GameC::Instance->TutorialStart(0);  // the ice hint
    Step(20);
    GameC::Instance->LevelEnd(false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "1")) << "the last chosen tutorial number";
    // Losing hides every hint at once and takes the legend's background back to transparent.
    EXPECT_EQ(Shown(), std::set<std::string>{});
    EXPECT_NEAR(Alpha("Legend"), 0.0f, 1e-4f);

    GameC::Instance->RestartLevel();
    // Only five frames, far too few for a flight to play out, so the exact positions below must
    // have been set directly and not reached by a tween.
    Step(5);
    const struct {
        const char* panel;
        engine::Vec2 icon, arrow;
    } starts[] = {{"Fire Panel", {231, 0}, {-69, 0}},
                  {"Ice Panel", {-258, 0}, {61, 0}},
                  {"Earth Panel", {0, 534}, {0, 203}}};
    for (const auto& s : starts) {
        const std::string p = s.panel;
        EXPECT_EQ(R(p + "/Element").anchoredPosition, s.icon) << p;
        EXPECT_EQ(R(p + "/Small Arrow").anchoredPosition, s.arrow) << p;
        EXPECT_FLOAT_EQ(O(p + "/Element").GetTransform().LocalScale().x, 1.0f) << p;
        EXPECT_FLOAT_EQ(O(p + "/Small Arrow").GetTransform().LocalScale().x, 1.0f) << p;
        EXPECT_FLOAT_EQ(Alpha(p + "/Big Arrow"), 1.0f) << p;
        // The flight switches some of these parts off, so a restart has to switch them on again as
        // well as move them back.
        for (const char* part : {"/Element", "/Big Arrow", "/Small Arrow", "/Text", "/Background"})
            EXPECT_TRUE(O(p + part).ActiveSelf()) << p << part;
    }
    EXPECT_EQ(T().TutorialNumber(), 0);
    Settle();
    // The loss came while the ice hint was slowing time, and the restarted level must still end up
    // at full speed.
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
    // Nothing has been passed, so the legend has no entries to show.
    for (const char* legend : {"Fire Entry", "Ice Entry", "Earth Entry"})
        EXPECT_FALSE(O(legend).ActiveSelf());

    // The hints play again from the first encounter; the restart's fly-in tweens are gone.
    Touch();
    GameC::Instance->TutorialStart(0);
    Settle();
    EXPECT_EQ(Shown(), (std::set<std::string>{"Fire Panel"}));
    // A tween left over from the first try would have carried the icon towards (462, 1102) during
    // the settling; it still stands at its start.
    EXPECT_EQ(R("Fire Panel/Element").anchoredPosition, (engine::Vec2{231, 0}));
    EXPECT_NEAR(engine::Time::TimeScale(), 0.2f, 1e-4f);
    // After a loss of level 0 the tutorial hears no level end until the program starts again.
    GameC::Instance->LevelEnd(true);
    EXPECT_TRUE(Passed().empty());
}

TEST_F(Tutorial, SecondLevelRemindsAndLaterLevelsOnlyShowTheLegend) {
    // Starts at level index 1 with the first level's numbers 0 to 2 already passed, as after a won
    // first level.
    Boot("", R"({"Game":{"Level":{"Value":1}},"TutorialData":{"Passed":{"Value":[0,1,2]}}})");
    EXPECT_EQ(T().LevelIndex(), 1);
    for (const char* p : {"Fire Panel", "Ice Panel", "Earth Panel"}) {
        // With the numbers passed, the panels' moving parts stay off and the ready legend entries
        // take their place from the start.
        EXPECT_FALSE(O(std::string(p) + "/Element").ActiveSelf());
        EXPECT_FALSE(O(std::string(p) + "/Small Arrow").ActiveSelf());
    }
    for (const char* legend : {"Fire Entry", "Ice Entry", "Earth Entry"}) EXPECT_TRUE(O(legend).ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha("Legend"), 1.0f);
    auto zone = [] { GameC::Instance->TutorialStart(1); };
    // Drops the lines logged while booting, so the tutorial numbers looked for below come from
    // this level's zones.
    engine::Log::Clear();
    // Unlike the panels, a reminder disappears on the right swipe, so at most one is shown. After
    // a wrong swipe it stays, with time back at full speed, until the stage ends.
    Play(this,
         {
             {"the level starts", [] {}, {"Start Hint"}, 1.0f},
             {"the first touch", [&] { Touch(); }, {}, 1.0f},
             {"the first zone", [&] { zone(), Settle(); }, {"Fire Reminder"}, 0.2f},
             {"the fire swipe", [&] { Swipe(Dir::Left), Settle(); }, {}, 1.0f},
             {"the second zone", [&] { zone(), Settle(); }, {"Ice Reminder"}, 0.2f},
             {"a wrong swipe", [&] { Swipe(Dir::Up), Settle(); }, {"Ice Reminder"}, 1.0f},
             {"the zone is cleared", [&] { GameC::Instance->StageEnd(), Settle(); }, {}, 1.0f},
             {"the third zone", [&] { zone(), Settle(); }, {"Earth Reminder"}, 0.2f},
             {"the earth swipe", [&] { Swipe(Dir::Up), Settle(); }, {}, 1.0f},
         },
         [&] { return Shown(); });
    for (const char* line : {"tutorial number0", "tutorial number1", "tutorial number2"})
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, line)) << line;
    GameC::Instance->LevelEnd(true);
    // The second level's hints add 3 to 5 behind the numbers loaded from the record, without
    // repeating those.
    EXPECT_EQ(Passed(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    GameC::Instance->NextLevel();  // level 2: the legend, no hints, no slow motion
    Step(10);
    EXPECT_EQ(T().LevelIndex(), 2);
    EXPECT_EQ(Shown(), (std::set<std::string>{"Start Hint"}));
    Touch();
    // From level index 2 on, a zone changes nothing: no hint appears and time keeps its speed,
    // while the legend stays.
    GameC::Instance->TutorialStart(2);
    Settle();
    EXPECT_EQ(Shown(), std::set<std::string>{});
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    for (const char* legend : {"Fire Entry", "Ice Entry", "Earth Entry"}) EXPECT_TRUE(O(legend).ActiveSelf());
}

TEST_F(Tutorial, PassedTutorialsStayPassedAfterTheProgramStartsAgain) {
    Boot();
    // The swipes follow the order of the hints: fire, ice, earth. Nothing settles in between, so
    // passing a hint does not depend on its animation finishing.
    for (Dir d : {Dir::Left, Dir::Right, Dir::Up}) {
        GameC::Instance->TutorialStart(0);
        Swipe(d);
        GameC::Instance->StageEnd();
    }
    GameC::Instance->LevelEnd(true);
    // Copied out before the world is replaced, then handed to the second Boot as its record.
    const std::string saved = engine::PreferenceStore::Current().GetString("Data");
    ASSERT_FALSE(saved.empty());

    // A new run on the saved record, still at level 0 (the win panel was never pressed).
    world_.reset();
    world_ = std::make_unique<engine::World>();
    Boot("", saved);
    EXPECT_EQ(Passed(), (std::vector<int>{0, 1, 2}));
    for (const char* legend : {"Fire Entry", "Ice Entry", "Earth Entry"}) EXPECT_TRUE(O(legend).ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha("Legend"), 1.0f);
    Touch();
    // The level is still index 0, where zones normally bring hints; only the passed numbers in the
    // record keep them away.
    for (int zone = 0; zone < 3; ++zone) {
        GameC::Instance->TutorialStart(0);
        Settle();
        EXPECT_EQ(Shown(), std::set<std::string>{}) << "zone " << zone;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "zone " << zone;
    }
}

TEST_F(Tutorial, AShortItemListIsReadAsEmptyHints) {
    // Only the fire panel's hint: the start hint (number 6) and the others are missing.
    Boot(R"({"TutorialController": {"tutorialItems": ["Canvas/Tutorial/Frame/Fire Panel"]}})");
    // A number past the end of the list gives null, so callers have to check for it.
    EXPECT_EQ(T().Item(6), nullptr);
    // The fire panel is missing here because it is the one item left and is hidden at the start
    // like any hint.
    const std::set<std::string> asLaidOut{"Fire Reminder", "Ice Reminder", "Earth Reminder",
                                          "Start Hint",    "Ice Panel",    "Earth Panel"};
    EXPECT_EQ(Shown(), asLaidOut) << "objects that are no item stay as the layout has them";
    Touch();
    // Four zones without a swipe between them, in a list that has an item only for number 0; the
    // fire hint must stay up throughout.
    for (int zone = 0; zone < 4; ++zone) GameC::Instance->TutorialStart(0);
    EXPECT_TRUE(O("Fire Panel").ActiveSelf());
    Settle();
    // The fire hint still slows time as usual, so the missing items do not disturb the one that
    // exists.
    EXPECT_NEAR(engine::Time::TimeScale(), 0.2f, 1e-4f);
}

}  // namespace
