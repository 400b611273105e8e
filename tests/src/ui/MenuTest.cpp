// The menu hub on the shipped menu template: the loading cover and the restart button, the
// result panels and their buttons, a level that ends twice, the perfect-kill texts, the level
// label and the coin counter.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/LevelsController.h"
#include "input/InputSystem.h"
#include "src/ui/MenuFixture.h"

namespace {

using uitest::MenuFixture;

// Drives the menu through game calls and button presses, steps a fixed number of frames at 60 per
// second, and checks panels, labels, the save and the analytics log. A test boots first and then
// subscribes OnLoaded, so that `loads` tells when a level is ready. Checks made with no step after
// an action require the menu to react at once, while those after a step follow a fade or a timed
// text. Further down, one fixture sends pointer presses to the shipped main scene and another
// measures the menu's rectangles at several screen sizes.
class Menu : public MenuFixture {
protected:
    // Boots and plays up to a loaded first level with its cover faded out.
    void BootAndLoad(int savedLevel = 0) {
        BootMenu("", savedLevel);
        // The subscription comes after BootMenu, which loads the scene holding the
        // LevelsController, and before any frame is stepped, so the first load is counted.
        LevelsController::Instance->OnLevelLoaded.Add(this, &Menu::OnLoaded);
        ASSERT_TRUE(StepUntil([&] { return loads > 0; }));
        // 20 frames are 0.33 s, longer than the cover's 0.2 s fade.
        Step(20);
    }
    // Counts the levels begun so far, restarts included, so a press that wrongly asks for a level
    // twice shows up as one start too many.
    int Starts() {
        int n = 0;
        for (const auto& c : engine::SdkCallLog::Current().Calls())
            n += c["event"] == "progression" && c["status"] == "start";
        return n;
    }
    // Counts progression calls with any status other than "start", which makes wins and losses
    // count alike.
    int Reports() {
        int n = 0;
        for (const auto& c : engine::SdkCallLog::Current().Calls())
            n += c["event"] == "progression" && c["status"] != "start";
        return n;
    }

public:
    int loads = 0;
    // Public because test bodies are classes derived from Menu, and there `&Menu::OnLoaded` would
    // not compile for a protected member.
    void OnLoaded() { ++loads; }
};

TEST_F(Menu, TheCoverIsOpaqueAndRestartOffWhileALevelLoadsThenFadesOut) {
    BootMenu();
    LevelsController::Instance->OnLevelLoaded.Add(this, &Menu::OnLoaded);
    EXPECT_FLOAT_EQ(cover().GetColor().a, 1.0f) << "the game starts under the cover";
    // Stops at the first sign of loading, whether the main scene has gone or the first level scene
    // has appeared.
    ASSERT_TRUE(StepUntil([&] { return !Loaded(0) || Loaded(1); }));
    EXPECT_FALSE(restart().interactable) << "loading has started";
    EXPECT_FLOAT_EQ(cover().GetColor().a, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return loads > 0; }));
    EXPECT_TRUE(restart().interactable);
    Step(6);  // 0.1 s of the 0.2 s fade
    // One frame is 1/12 of the fade, about 0.083, so the tolerance of 0.1 forgives a single frame
    // of offset.
    EXPECT_NEAR(cover().GetColor().a, 0.5f, 0.1f);
    Step(10);
    EXPECT_FLOAT_EQ(cover().GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(cover().GetColor().r, 0.0f) << "the cover stays black";

    // A restart covers the screen again at once and turns the button off until the level is back.
    restart().Press();
    EXPECT_FLOAT_EQ(cover().GetColor().a, 1.0f);
    EXPECT_FALSE(restart().interactable);
    restart().Press();  // not clickable while loading
    // One start comes from the first load and one from the restart; a press accepted while loading
    // would make it three.
    EXPECT_EQ(Starts(), 2);
    ASSERT_TRUE(StepUntil([&] { return loads > 1; }));
    EXPECT_TRUE(restart().interactable);
}

TEST_F(Menu, APanelHiddenDuringItsFadeInFadesOutFromTheAlphaReachedAndAsksOnce) {
    BootAndLoad();
    game().LevelEnd(true);
    EXPECT_TRUE(win().ActiveSelf());
    // Half of the fade puts alpha near 0.5, and the wide limits below only make sure that the
    // panel is caught in the middle.
    Step(9);  // 0.15 s of the 0.3 s fade
    const float reached = Alpha(win());
    EXPECT_GT(reached, 0.3f);
    EXPECT_LT(reached, 0.7f);
    auto& button = Get<engine::Button>("Canvas/Menu/Win/Card/Button");
    EXPECT_TRUE(button.IsInteractable());
    button.Press();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "the next level is asked for at once";
    button.Press();  // the second press during the fade-out does nothing
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    Step();
    // A fade-out that began again from 1 would give a value above `reached` here, and one that cut
    // straight to 0 would fail the next check.
    EXPECT_LT(Alpha(win()), reached) << "no jump back to full alpha";
    EXPECT_GT(Alpha(win()), reached - 0.1f);
    Step(30);
    EXPECT_FALSE(win().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(win()), 0.0f);
    EXPECT_EQ(Starts(), 2);
}

TEST_F(Menu, TheLosePanelRestartsTheSameLevel) {
    // Starting from level 3 makes mistakes visible: a reset would save 0 and an advance 4.
    BootAndLoad(3);
    game().LevelEnd(false);
    Step(30);
    EXPECT_TRUE(lose().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(lose()), 1.0f);
    EXPECT_FALSE(win().ActiveSelf());
    auto& button = Get<engine::Button>("Canvas/Menu/Lose/Card/Button");
    button.Press();
    button.Press();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 3);
    EXPECT_EQ(Starts(), 2);
    Step(30);
    EXPECT_FALSE(lose().ActiveSelf());
    // The count runs from the fixture's constructor, so the two button presses and the restart
    // must not add a pulse either.
    EXPECT_EQ(engine::Haptics::PulseCount(), 1u) << "a loss gives one short pulse";
}

TEST_F(Menu, OnlyTheFirstResultOfALevelIsShown) {
    struct Case {
        std::vector<bool> results;
        bool winShown;
    };
    // Each sequence runs in a fresh world, and its first entry decides which panel must stay up.
    for (const Case& c :
         {Case{{true, false, false}, true}, Case{{false, true}, false}, Case{{true, true}, true}}) {
        BootAndLoad();
        // Drops the messages of the boot, so that only those caused by the results are counted.
        engine::Log::Clear();
        for (bool r : c.results) {
            // 5 frames are 0.08 s, so the second result arrives while the first panel is still
            // fading in.
            game().LevelEnd(r);
            Step(5);
        }
        Step(30);
        EXPECT_EQ(win().ActiveSelf(), c.winShown);
        EXPECT_EQ(lose().ActiveSelf(), !c.winShown);
        EXPECT_FLOAT_EQ(Alpha(c.winShown ? win() : lose()), 1.0f);
        EXPECT_EQ(Reports(), 1) << "the analytics report the first end only";
        int logged = 0;
        for (const auto& e : engine::Log::Entries())
            logged += e.message.find("is not counted") != std::string::npos;
        // Every result after the first logs one message: three results give 2, two give 1.
        EXPECT_EQ(logged, static_cast<int>(c.results.size()) - 1);
        // The next level's first result shows again.
        Get<engine::Button>(c.winShown ? "Canvas/Menu/Win/Card/Button" : "Canvas/Menu/Lose/Card/Button")
            .Press();
        ASSERT_TRUE(StepUntil([&] { return loads > 1; }));
        game().LevelEnd(false);
        Step(30);
        EXPECT_TRUE(lose().ActiveSelf());
        // The fixture is constructed once per test, so the loop replaces the world itself. The
        // reset comes first because a plain assignment would construct the new world while the old
        // one still exists.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        // Without this, the wait in the next BootAndLoad would end at once on the old count.
        loads = 0;
    }
}

TEST_F(Menu, PerfectKillTextsPopNeverTheFirstAtFirstAndNeverTwiceInARow) {
    BootAndLoad();
    std::set<int> seen;
    // Starting at 0 lets the no-repeat check below hold for the first kill too.
    int last = 0;
    // The texts are picked at random, so many kills are needed for each one to turn up, which the
    // size of `seen` checks after the loop.
    for (int kill = 0; kill < 60; ++kill) {
        game().PerfectKill();
        const int index = menu().TextIndex();
        if (kill == 0) {
            EXPECT_NE(index, 0) << "the first text is never the first of the list";
        }
        EXPECT_NE(index, last) << "kill " << kill;
        last = index;
        seen.insert(index);
        engine::Text* shown = menu().ShownText();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->GetSceneObject().ActiveSelf());
        int active = 0;
        for (const auto& t : menu().PerfectTexts()) active += t->GetSceneObject().ActiveSelf();
        EXPECT_EQ(active, 1);
        Step(30);  // 0.5 s: still shown, then the next kill replaces it
        EXPECT_TRUE(shown->GetSceneObject().ActiveSelf());
    }
    EXPECT_EQ(seen.size(), menu().PerfectTexts().size());
    // The last kill was already followed by 30 frames. With 12 more the text is 0.7 s old, its pop
    // finished, and with another 25 it is 67 frames or 1.12 s old, past its 1 s.
    engine::Text* shown = menu().ShownText();
    Step(12);  // the last one pops to 1.4 in 0.3 s
    EXPECT_NEAR(shown->GetSceneObject().GetTransform().LocalScale().x, 1.4f, 1e-3f);
    Step(25);
    EXPECT_FALSE(shown->GetSceneObject().ActiveSelf()) << "a text shows for 1 s";

    // A level end hides a text that is still showing.
    game().PerfectKill();
    game().LevelEnd(true);
    EXPECT_FALSE(menu().ShownText()->GetSceneObject().ActiveSelf());
}

TEST_F(Menu, TheLevelLabelAndTheWinTitleCountFromOne) {
    // The save counts from 0, so a saved 4 reads "Level 5". The button raises it to 5, "Level 6",
    // and a restart leaves it there.
    BootAndLoad(4);
    EXPECT_EQ(Label("Canvas/Menu/HUD/Level/Label"), "Level 5");
    EXPECT_EQ(Label("Canvas/Menu/Win/Card/Band/Title"), "Level 5 complete");
    game().LevelEnd(true);
    Get<engine::Button>("Canvas/Menu/Win/Card/Button").Press();
    EXPECT_EQ(Label("Canvas/Menu/HUD/Level/Label"), "Level 6");
    game().RestartLevel();
    EXPECT_EQ(Label("Canvas/Menu/HUD/Level/Label"), "Level 6");
}

TEST_F(Menu, TheCoinCounterFollowsTheSavedCoins) {
    BootMenu();
    // Set before the first frame, so the label must pick the value up while the scene starts.
    SLS::Data().Game.Coins.Load(17);
    Step(3);
    EXPECT_EQ(Label("Canvas/Menu/HUD/Coins/Count"), "17") << "shown at start-up";
    SLS::Data().Game.Coins.SetValue(250);
    EXPECT_EQ(Label("Canvas/Menu/HUD/Coins/Count"), "250") << "any change shows at once";
    SLS::Data().Game.Coins.SetValue(0);
    EXPECT_EQ(Label("Canvas/Menu/HUD/Coins/Count"), "0");
}

}  // namespace

namespace {

class ShippedMain : public uitest::MenuFixture {
public:
    int touches = 0;
    void Touched() { ++touches; }
};

TEST_F(ShippedMain, ButtonsTakeTheirPressesAndTheRestOfTheScreenGoesToTheGameInput) {
    // Sets up its own library and build list instead of calling BootMenu, because scene 0 here is
    // the shipped main scene and not the small test one.
    library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    library->SetFileText("test/l1.json", LevelScene("L1"));
    W().SetBuildList(library->MakeBuildEntries({"scenes/Main.json", "test/l1.json"}));
    main = W().LoadSceneNow(0);
    ASSERT_NE(main, nullptr);
    Step(10);
    ASSERT_TRUE(InputSystem::Instance);
    InputSystem::Instance->OnTouch.Add(this, &ShippedMain::Touched);
    auto& settings = *main->Find("Canvas/Menu/Settings")->Get<Vendrel::UI::SettingsUI>();
    // The cog: 88 units at the top-left corner, 24 and 30 units in; the window is 540 x 960.
    const engine::Vec2 cog{(24 + 44) * 0.75f, 960 - (30 + 44) * 0.75f};
    // The cog's centre works out at (51, 904.5), with y counted from the bottom edge and 0.75
    // pixels to a unit; the second point is the middle of the screen.
    for (engine::Vec2 p : {cog, engine::Vec2{270, 480}}) {
        engine::Input::InjectPointerDown(p);
        // Press and release each get a frame of their own.
        Step();
        engine::Input::InjectPointerUp(p);
        Step();
    }
    EXPECT_TRUE(settings.IsOpened()) << "the cog took its press";
    EXPECT_EQ(touches, 1) << "only the press beside the buttons reached the game";
}

}  // namespace

namespace {

// Screen rectangle of an element: lower-left and upper-right corners in pixels.
struct Box {
    engine::Vec2 lo, hi;
    bool Inside(engine::Vec2 screen) const {
        // Half a pixel of slack keeps rounding from failing an element that lies exactly on the
        // screen's edge.
        return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= screen.x + 0.5f && hi.y <= screen.y + 0.5f;
    }
    bool Overlaps(const Box& o) const {
        // The comparisons are strict, so boxes that only share an edge do not overlap: spans 0 to
        // 10 and 10 to 20 fail on 10 < 10.
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

class Layout : public MenuFixture {
protected:
    Box BoxOf(const std::string& path) {
        engine::Vec2 c[4];
        engine::RectTransform::Of(*Find(path)).Corners(c);
        // Corners 0 and 2 are diagonally opposite, which is enough to describe an upright
        // rectangle.
        return {c[0], c[2]};
    }
};

TEST_F(Layout, TheMenuFitsPhoneAndTabletScreens) {
    BootMenu();
    Step(3);
    // The panels and the vibration button are switched on directly, with no level end or cog
    // press, so that they are active when the layout is measured.
    win().SetActive(true);
    lose().SetActive(true);
    Find("Canvas/Menu/Settings/Vibration")->SetActive(true);
    const std::vector<std::string> hud = {"HUD/Level",    "HUD/Coins",      "HUD/Restart",
                                          "Settings/Cog", "Settings/Sound", "Settings/Vibration"};
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{720, 1280}, engine::Vec2{1080, 2400},
                                engine::Vec2{1536, 2048}}) {
        engine::Input::SetScreenSize(screen);
        // No frame is stepped in this loop, so the layout is run by hand; otherwise the boxes
        // could still belong to the previous size.
        engine::UiSystem::Current().Layout();
        const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        for (const char* panel : {"Win", "Lose"}) {
            const std::string card = std::string("Canvas/Menu/") + panel + "/Card";
            EXPECT_TRUE(BoxOf(card).Inside(screen)) << card << " at " << at;
            EXPECT_TRUE(BoxOf(card + "/Button").Inside(screen)) << at;
            // The minimum grows with the screen: 48 pixels at a height of 960, 120 at 2400.
            EXPECT_GT(BoxOf(card + "/Button").hi.y - BoxOf(card + "/Button").lo.y, screen.y * 0.05f)
                << "a large button at " << at;
        }
        for (size_t i = 0; i < hud.size(); ++i) {
            const Box a = BoxOf("Canvas/Menu/" + hud[i]);
            EXPECT_TRUE(a.Inside(screen)) << hud[i] << " at " << at;
            // Starting at i + 1 compares each pair once and never an element with itself.
            for (size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(a.Overlaps(BoxOf("Canvas/Menu/" + hud[j])))
                    << hud[i] << " and " << hud[j] << " at " << at;
        }
    }
}

}  // namespace
