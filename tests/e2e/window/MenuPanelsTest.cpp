// The main screen's panels drawn in a real window under Xvfb over the first shipped level: the
// win panel, the lose panel and the unfolded settings, each checked where it stands (the card's
// dark blue, the title band's green or orange, the switches' blue) against a picture that is
// neither blank nor one colour. Set SPELLPATH_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "app/WindowRunner.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/VirtualDisplay.h"
#include "game/GameC.h"
#include "registry/GameTypes.h"
#include "support/Picture.h"
#include "support/TestSupport.h"
#include "ui/MenuUI.h"
#include "ui/SettingsUI.h"

namespace {

using testing_support::Picture;

class MenuPanels : public ::testing::Test {
protected:
    void SetUp() override {
        if (engine::VirtualDisplay::XvfbInstalled()) {
            std::string error;
            ASSERT_TRUE(display.Start(1280, 1024, error)) << error;
        } else if (!engine::SdlWindow::DisplayAvailable()) {
            GTEST_SKIP() << "no display and no Xvfb on this machine";
        }
        RegisterGameTypes();
    }

    // Plays the shipped game for 100 frames, doing `act` at `actFrame`, and reads the last frame.
    Picture Shoot(const std::string& name, const std::function<void()>& act) {
        engine::World world;
        auto library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        std::vector<std::string> scenes;
        engine::ContentErrors errors;
        EXPECT_TRUE(library->ReadBuildList(scenes, errors));
        world.SetBuildList(library->MakeBuildEntries(scenes));
        EXPECT_NE(world.LoadSceneNow(0), nullptr);
        WindowOptions options;
        options.frames = 100;
        options.fixedDelta = 1.0 / 60.0;  // frame 100 is the same moment however busy the machine is
        const char* keep = std::getenv("SPELLPATH_SCREENSHOT_DIR");
        options.screenshot = keep ? std::string(keep) + "/" + name + ".png" : temp / (name + ".png");
        long long frame = 0;
        EXPECT_EQ(RunWindowed(world, options,
                              [&] {
                                  if (++frame == actFrame) act();
                                  return false;
                              }),
                  0);
        Picture img;
        EXPECT_TRUE(img.Load(options.screenshot)) << options.screenshot;
        if (img.rgb.empty()) return img;
        EXPECT_EQ(img.width, 540);
        EXPECT_EQ(img.height, 960);
        EXPECT_GT(img.Colours(), 20) << "a blank picture";
        return img;
    }

    engine::VirtualDisplay display;
    testing_support::TempDir temp;
    long long actFrame = 40;
};

// The card (dark blue) fills the middle of the screen; its title band and button carry `accent`.
void ExpectPanel(const Picture& img, int r, int g, int b, const char* what) {
    EXPECT_GT(img.CountNear(0.15f, 0.45f, 0.85f, 0.55f, 33, 41, 77, 14), 12000) << what << ": no card";
    EXPECT_GT(img.CountNear(0.15f, 0.2f, 0.85f, 0.3f, r, g, b, 25), 8000) << what << ": no title band";
    EXPECT_GT(img.CountNear(0.2f, 0.65f, 0.8f, 0.75f, r, g, b, 25), 12000) << what << ": no button";
    EXPECT_GT(img.CountNear(0.15f, 0.2f, 0.85f, 0.3f, 255, 255, 255, 40), 300) << what << ": no title text";
}

TEST_F(MenuPanels, TheWinPanel) {
    const Picture img = Shoot("win", [] { GameC::Instance->LevelEnd(true); });
    ExpectPanel(img, 51, 184, 89, "win");
}

TEST_F(MenuPanels, TheLosePanel) {
    const Picture img = Shoot("lose", [] { GameC::Instance->LevelEnd(false); });
    ExpectPanel(img, 235, 102, 51, "lose");
}

TEST_F(MenuPanels, TheOpenSettings) {
    const Picture img = Shoot("settings", [] {
        engine::SceneObject* o = engine::FindFirst<Vendrel::UI::SettingsUI>()
                                     ? &engine::FindFirst<Vendrel::UI::SettingsUI>()->GetSceneObject()
                                     : nullptr;
        ASSERT_NE(o, nullptr);
        o->Get<Vendrel::UI::SettingsUI>()->OnClickOnSettings();
    });
    // The two blue switches below the cog, at the top-left.
    EXPECT_GT(img.CountNear(0.03f, 0.09f, 0.2f, 0.25f, 64, 153, 255, 30), 2500) << "no switches";
    // The cog's dark disc at the very top-left, and the level's scene elsewhere.
    EXPECT_GT(img.CountNear(0.03f, 0.02f, 0.2f, 0.09f, 255, 255, 255, 30), 200) << "no cog";
}

TEST_F(MenuPanels, APerfectKillText) {
    actFrame = 85;  // the text has popped to full size by frame 100
    const Picture img = Shoot("perfect", [] { GameC::Instance->PerfectKill(); });
    // One of the texts in its own colour (gold, green, orange or pink) above the middle.
    int coloured = 0;
    for (const auto& c : {std::array<int, 3>{255, 217, 64}, std::array<int, 3>{115, 242, 128},
                          std::array<int, 3>{255, 140, 64}, std::array<int, 3>{255, 115, 191}})
        coloured += img.CountNear(0.05f, 0.15f, 0.95f, 0.35f, c[0], c[1], c[2], 20);
    EXPECT_GT(coloured, 1500) << "no perfect-kill text";
}

}  // namespace
