// GPU features, drawn offscreen (Mesa's offscreen driver, no display needed) and read back:
// blend shapes morph on the GPU, the dissolve shader eats the mesh away, the debug overlay
// shows on F1. Each case compares coverage of the same screen region in two frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/WindowRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DebugLogWindow.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TestSupport.h"

namespace {

using engine::Color;
using engine::Vec3;

// Side of the square frame in pixels. It makes 25,600 pixels a frame, the ceiling for every
// coverage count below.
constexpr int kSize = 160;

// Each case builds its own scene in the test world, calls Draw once per state and compares the
// Coverage counts. The black background set in the constructor is what makes counting bright
// pixels a measure of how much is drawn.
class GpuFeatures : public testing_support::WorldTest {
protected:
    GpuFeatures() {
        auto& cam = engine::CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 1, -5});
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = Color::Black();
        camera->fieldOfView = 40;
        engine::CreateObject("Sun").AddComponent<engine::DirectionalLight>().GetTransform().SetEulerAngles(
            {40, 20, 0});
    }

    // Draws `frames` frames offscreen and returns the last one (RGBA, top row first).
    std::vector<uint8_t> Draw(int frames = 1, const std::function<void(int)>& beforeFrame = nullptr) {
        // Each call writes the same temp file, so its pixels have to be read back before the next
        // Draw replaces them.
        WindowOptions options;
        options.width = options.height = kSize;
        options.offscreen = true;
        options.frames = frames;
        options.screenshot = temp / "frame.png";
        int frame = 0;
        std::vector<uint8_t> pixels;
        // The runner's stop callback doubles as a hook between frames. It returns false, so the
        // frame count alone ends the run. The hook gets the number of calls so far, starting at 1:
        // work done at 1 takes effect in frame 2.
        auto stop = [&] {
            if (beforeFrame) beforeFrame(++frame);
            return false;
        };
        EXPECT_EQ(RunWindowed(W(), options, stop), 0);
        LastPixels(pixels);
        // SPELLPATH_SCREENSHOT_DIR keeps every frame drawn here for a person to look at.
        if (const char* dir = std::getenv("SPELLPATH_SCREENSHOT_DIR")) {
            // The test's name and a counter that restarts with each fixture keep the pictures of
            // different cases apart; running the tests again overwrites them.
            const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::filesystem::copy_file(options.screenshot,
                                       std::string(dir) + "/" + name + "-" + std::to_string(++drawn) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return pixels;
    }
    // Non-background pixels (anything brighter than near-black).
    static int Coverage(const std::vector<uint8_t>& rgba) {
        // The three channels are summed and alpha is ignored: (10, 10, 10) gives 30 and is not
        // counted, (11, 10, 10) gives 31 and is. An empty buffer counts as 0.
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += (rgba[i] + rgba[i + 1] + rgba[i + 2]) > 30;
        return n;
    }
    void LastPixels(std::vector<uint8_t>& out);

    engine::Camera* camera = nullptr;
    testing_support::TempDir temp;
    int drawn = 0;
};

}  // namespace

#include <stb_image.h>

namespace {

// Returns through a parameter because ASSERT_NE can only be used in a function returning void.
// When the picture cannot be loaded the test is marked failed and `out` stays as it was.
void GpuFeatures::LastPixels(std::vector<uint8_t>& out) {
    int w = 0, h = 0, c = 0;
    // The last argument forces four channels whatever the file holds, which is why the size below
    // uses 4 and not `c`.
    unsigned char* data = stbi_load((temp / "frame.png").c_str(), &w, &h, &c, 4);
    ASSERT_NE(data, nullptr);
    out.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
}

TEST_F(GpuFeatures, BlendShapeWeightsMorphTheMeshOnTheGpu) {
    auto& spikes = engine::CreateObject("Spikes").AddComponent<engine::SkinnedMeshRenderer>();
    spikes.mesh = engine::Mesh::Create(engine::MeshPrimitive::Spikes);
    spikes.SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color{0.8f, 0.6f, 0.3f}));
    // Ground to hide what sinks below it, drawn in the background colour.
    auto& ground = engine::CreateObject("Ground").AddComponent<engine::MeshRenderer>();
    ground.mesh = engine::Mesh::Create(engine::MeshPrimitive::Plane);
    // Unlit, so the sun cannot lift the ground above the coverage threshold.
    ground.SetSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Unlit, Color::Black()));
    camera->GetTransform().SetPosition({0, 2.2f, -3.2f});
    camera->GetTransform().LookAt({0, 0.6f, 0});

    spikes.SetBlendShapeWeight(0, 0);
    const int out = Coverage(Draw());
    spikes.SetBlendShapeWeight(0, 50);
    const int half = Coverage(Draw());
    spikes.SetBlendShapeWeight(0, 100);
    const int in = Coverage(Draw());
    EXPECT_GT(out, 1000) << "the spikes should stand out of the ground";
    // The limits are relative to the first count. With 2000 pixels at weight 0, weight 50 must
    // leave fewer than 1500 and weight 100 fewer than 100.
    EXPECT_LT(half, out * 3 / 4);
    EXPECT_GT(half, in);
    EXPECT_LT(in, out / 20) << "at 100 the spikes are retracted below the ground";
}

TEST_F(GpuFeatures, DissolveHidesMoreOfTheMeshAsPropGoesToMinusOne) {
    auto& box = engine::CreateObject("Box").AddComponent<engine::MeshRenderer>();
    box.mesh = engine::Mesh::Create(engine::MeshPrimitive::Box);
    box.GetTransform().SetPosition({0, 1, 0});
    box.SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::Dissolve, Color{0.6f, 0.9f, 1.0f}));
    std::vector<int> coverage;
    // Runs from whole to gone, so the indexes of `coverage` below follow this order.
    for (float prop : {0.0f, -0.5f, -1.0f}) {
        box.GetMaterial().SetFloat("_Prop", prop);
        coverage.push_back(Coverage(Draw()));
    }
    EXPECT_GT(coverage[0], 1000);
    // The middle step must be truly partial: if 2000 pixels show at 0, between 201 and 1799 must
    // show at -0.5.
    EXPECT_LT(coverage[1], coverage[0] * 9 / 10);
    EXPECT_GT(coverage[1], coverage[0] / 10);
    EXPECT_EQ(coverage[2], 0) << "at -1 nothing is left";
}

TEST_F(GpuFeatures, F1ShowsTheDebugOverlayWithTheDebugLogWindowsLines) {
    engine::DebugLogWindow::Write("enemies", "3", "Level", Color{1, 0.5f, 0.2f});
    const int hidden = Coverage(Draw(2));
    // Checked between the two runs, so that the change seen afterwards comes from the key press.
    EXPECT_FALSE(engine::DebugLogWindow::Visible());
    // F1 goes down before frame 2 and up before frame 3: the overlay is on from frame 2.
    const int shown = Coverage(Draw(3, [](int frame) {
        if (frame == 1) engine::Input::InjectKey(engine::Key::F1, true);
        // The overlay must still be visible after the release, so F1 switches it on and does not
        // merely show it while held.
        if (frame == 2) engine::Input::InjectKey(engine::Key::F1, false);
    }));
    EXPECT_TRUE(engine::DebugLogWindow::Visible());
    EXPECT_EQ(hidden, 0) << "an empty scene on black";
    EXPECT_GT(shown, kSize * kSize / 4) << "the overlay's windows cover the frame";
}

}  // namespace
