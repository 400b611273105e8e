// Phone screens: the game framed the same way on tall screens and after a rotation, and a resize
// that keeps the level it is playing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "player/PlayerController.h"
#include "src/GameFixture.h"

namespace {

using engine::Input;
using engine::Vec2;

constexpr float kDegrees = 180.0f / 3.14159265f;

// The field of view across the picture, from the vertical one and the aspect.
float HorizontalFov(const engine::Camera& c) {
    return 2.0f * std::atan(std::tan(c.fieldOfView / kDegrees / 2.0f) * c.Aspect()) * kDegrees;
}

class Screens : public gametest::GameFixture {
protected:
    void BootShipped() {
        library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        std::vector<std::string> scenes;
        engine::ContentErrors errors;
        ASSERT_TRUE(library->ReadBuildList(scenes, errors));
        W().SetBuildList(library->MakeBuildEntries(scenes));
        ASSERT_NE(W().LoadSceneNow(0), nullptr);
        for (int i = 0; i < 30 && !engine::FindFirst<PlayerController>(); ++i) Step();
        ASSERT_NE(engine::FindFirst<PlayerController>(), nullptr) << "the first level is loaded";
    }
};

TEST_F(Screens, TheLevelKeepsItsWidthOnPhoneScreensAndThroughARotation) {
    Input::SetScreenSize({720.0f, 1280.0f});
    BootShipped();
    engine::Camera* camera = engine::FindFirst<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    Step();
    const float framed = HorizontalFov(*camera);
    PlayerController* player = engine::FindFirst<PlayerController>();
    const size_t scenes = W().SceneCount();

    for (Vec2 screen :
         {Vec2(1080, 2400), Vec2(1440, 3200), Vec2(2400, 1080), Vec2(1080, 2400), Vec2(1600, 2560)}) {
        Input::SetScreenSize(screen);
        Step();
        EXPECT_NEAR(HorizontalFov(*camera), framed, 0.01f) << screen.x << "x" << screen.y;
        EXPECT_GT(camera->fieldOfView, 0.0f);
        EXPECT_LT(camera->fieldOfView, 180.0f);
        EXPECT_EQ(engine::FindFirst<PlayerController>(), player) << "the same level plays on";
        EXPECT_EQ(W().SceneCount(), scenes);
    }
}

TEST_F(Screens, TheInterfaceScalesToTheScreenAndBackOnARotation) {
    engine::Canvas& byWidth = engine::CreateObject("Canvas").AddComponent<engine::Canvas>();
    byWidth.matchWidthOrHeight = 0.0f;
    engine::Canvas& blended = engine::CreateObject("Canvas 2").AddComponent<engine::Canvas>();
    for (Vec2 screen : {Vec2(1080, 2400), Vec2(2400, 1080), Vec2(720, 1280), Vec2(1440, 3200)}) {
        Input::SetScreenSize(screen);
        Step();
        // Matched on width: the canvas is always the reference's 720 units across.
        EXPECT_NEAR(screen.x / byWidth.ScaleFactor(), 720.0f, 0.01f) << screen.x << "x" << screen.y;
        // Blended: between the width's and the height's scale, finite on any shape.
        const float s = blended.ScaleFactor();
        const float sw = screen.x / 720.0f, sh = screen.y / 1280.0f;
        EXPECT_GE(s, std::min(sw, sh) - 1e-4f);
        EXPECT_LE(s, std::max(sw, sh) + 1e-4f);
    }
    // Rotating back gives the same scale as before.
    Input::SetScreenSize({1080, 2400});
    const float portrait = blended.ScaleFactor();
    Input::SetScreenSize({2400, 1080});
    Input::SetScreenSize({1080, 2400});
    EXPECT_EQ(blended.ScaleFactor(), portrait);
}

}  // namespace
