// The scene of every widget drawn in a real window under Xvfb and checked: the title's white
// text, the button's blue, the world-space bar's red, the slider's orange fill and the radial fill's green
// where those widgets stand, and a plain background elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/WindowRunner.h"
#include "engine/EngineTypes.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/VirtualDisplay.h"
#include "support/Picture.h"
#include "support/TestSupport.h"

namespace {

using testing_support::Picture;

TEST(WidgetScene, EveryWidgetShowsWhereItStands) {
    engine::VirtualDisplay display;
    if (engine::VirtualDisplay::XvfbInstalled()) {
        std::string error;
        ASSERT_TRUE(display.Start(1280, 1024, error)) << error;
    } else if (!engine::SdlWindow::DisplayAvailable()) {
        GTEST_SKIP() << "no display and no Xvfb on this machine";
    }
    testing_support::TempDir temp;
    engine::World world;
    engine::RegisterEngineTypes();
    auto library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    world.SetBuildList(library->MakeBuildEntries({"scenes/Widgets.json"}));
    ASSERT_NE(world.LoadSceneNow(0), nullptr);
    WindowOptions options;
    options.frames = 5;
    const char* keep = std::getenv("SPELLPATH_SCREENSHOT_DIR");
    options.screenshot = keep ? std::string(keep) + "/widgets.png" : temp / "widgets.png";
    ASSERT_EQ(RunWindowed(world, options, nullptr), 0);

    Picture img;
    ASSERT_TRUE(img.Load(options.screenshot)) << options.screenshot;
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    // The title: white glyphs across the top band, on the dark background.
    EXPECT_GT(img.CountNear(0.1f, 0.02f, 0.9f, 0.09f, 255, 255, 255, 30), 300) << "no title text";
    EXPECT_GT(img.CountNear(0.1f, 0.02f, 0.9f, 0.09f, 30, 33, 52, 12), 3000)
        << "no background around the title";
    // The button (blue, with its label), the slider's orange fill, the green radial fill.
    EXPECT_GT(img.CountNear(0.06f, 0.30f, 0.46f, 0.37f, 64, 153, 255, 25), 4000) << "no button";
    EXPECT_GT(img.CountNear(0.12f, 0.30f, 0.46f, 0.37f, 255, 255, 255, 40), 100) << "no button label";
    EXPECT_GT(img.CountNear(0.12f, 0.42f, 0.55f, 0.45f, 255, 140, 38, 25), 2000) << "no slider fill";
    EXPECT_GT(img.CountNear(0.1f, 0.5f, 0.37f, 0.68f, 89, 217, 115, 25), 5000) << "no radial fill";
    // The world canvas's red bar between the faded group and the field.
    EXPECT_GT(img.CountNear(0.5f, 0.67f, 0.75f, 0.72f, 230, 51, 51, 30), 1000) << "no world-space bar";
    // The input field's light box.
    EXPECT_GT(img.CountNear(0.12f, 0.72f, 0.88f, 0.78f, 242, 242, 250, 12), 8000) << "no input field";
}

}  // namespace
