// Window smoke test: the sample level drawn in a real window under Xvfb (started here when the
// machine has it), saved as a screenshot and checked: the window's size, not one flat colour,
// and the three elements' colours on screen. Also the runner's answers without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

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

// Pixels whose hue lies in [hueMin, hueMax) degrees with at least this saturation and value.
int CountHue(const Picture& img, float hueMin, float hueMax, float minSaturation, float minValue) {
    int n = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
            if (mx < minValue || mx <= 0 || d / mx < minSaturation) continue;
            float h = 0;
            if (mx == r)
                h = 60 * std::fmod((g - b) / d, 6.0f);
            else if (mx == g)
                h = 60 * ((b - r) / d + 2);
            else
                h = 60 * ((r - g) / d + 4);
            if (h < 0) h += 360;
            if (h >= hueMin && h < hueMax) ++n;
        }
    }
    return n;
}

class UnsetDisplay {
public:
    UnsetDisplay() {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
            unsetenv(name);
        }
    }
    ~UnsetDisplay() {
        for (auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

class WindowSmoke : public testing_support::WorldTest {
protected:
    void LoadSample() {
        engine::RegisterEngineTypes();
        auto library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        W().SetBuildList(library->MakeBuildEntries({"scenes/Sample.json"}));
        ASSERT_NE(W().LoadSceneNow(0), nullptr) << "the sample level does not load";
    }
    std::string ScreenshotPath(const std::string& name) {
        // SPELLPATH_SCREENSHOT_DIR keeps the pictures for a person to look at.
        if (const char* dir = std::getenv("SPELLPATH_SCREENSHOT_DIR")) return std::string(dir) + "/" + name;
        return temp / name;
    }
    testing_support::TempDir temp;
};

TEST_F(WindowSmoke, SampleLevelRendersSixtyFramesInAWindow) {
    engine::VirtualDisplay display;
    if (engine::VirtualDisplay::XvfbInstalled()) {
        std::string error;
        ASSERT_TRUE(display.Start(1280, 1024, error)) << error;
    } else if (!engine::SdlWindow::DisplayAvailable()) {
        GTEST_SKIP() << "no display and no Xvfb on this machine";
    }
    LoadSample();
    WindowOptions options;
    options.frames = 60;
    options.screenshot = ScreenshotPath("sample-window.png");
    ASSERT_EQ(RunWindowed(W(), options, nullptr), 0);
    EXPECT_EQ(W().FrameCount(), 60u);

    Picture img;
    ASSERT_TRUE(img.Load(options.screenshot)) << options.screenshot;
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3)
        colours.insert(img.rgb[i] << 16 | img.rgb[i + 1] << 8 | img.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "the frame is (nearly) one flat colour";
    // Each element reads by its colour: warm orange-red fire, pale cyan ice, the greens of grass
    // and moss (hue bands, saturated and bright enough to be seen).
    EXPECT_GT(CountHue(img, 0, 35, 0.55f, 0.6f), 500) << "no fire on screen";
    EXPECT_GT(CountHue(img, 180, 205, 0.15f, 0.8f), 500) << "no ice on screen";
    EXPECT_GT(CountHue(img, 70, 140, 0.3f, 0.3f), 20000) << "no grass on screen";
}

TEST_F(WindowSmoke, WithoutADisplayTheRunnerSaysSoOrDrawsOffscreenForAScreenshot) {
    UnsetDisplay noDisplay;
    LoadSample();
    WindowOptions options;
    options.frames = 3;
    EXPECT_EQ(RunWindowed(W(), options, nullptr), kNoDisplay);
    EXPECT_EQ(W().FrameCount(), 0u) << "nothing runs when the window cannot open";

    options.width = 270;
    options.height = 480;
    options.screenshot = ScreenshotPath("sample-offscreen.png");
    ASSERT_EQ(RunWindowed(W(), options, nullptr), 0);
    Picture img;
    ASSERT_TRUE(img.Load(options.screenshot));
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
}

TEST_F(WindowSmoke, AScreenshotThatCannotBeWrittenExitsTwo) {
    UnsetDisplay noDisplay;
    LoadSample();
    WindowOptions options;
    options.frames = 1;
    options.screenshot = temp / "no-such-folder/shot.png";
    EXPECT_EQ(RunWindowed(W(), options, nullptr), 2);
}

TEST_F(WindowSmoke, AContextThatCannotBeMadeNamesTheVersionAskedForAndExitsTwo) {
    // Mesa offers at most GL ES 2.0 with this set, so our 3.0 context cannot be made. Mesa reads
    // it when its driver loads, so the run happens in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UnsetDisplay noDisplay;
            setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
            LoadSample();
            WindowOptions options;
            options.frames = 1;
            options.offscreen = true;
            const int code = RunWindowed(W(), options, nullptr);
            std::exit(W().FrameCount() == 0 ? code : 99);
        },
        testing::ExitedWithCode(2), "spellpath: cannot create an OpenGL ES 3\\.0 context");
}

}  // namespace
