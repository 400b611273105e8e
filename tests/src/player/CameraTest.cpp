// The camera's own behaviours: the gyroscope parallax within its bounds, the constant-width
// framing across screen shapes.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "player/CameraConstantWidth.h"
#include "src/GameFixture.h"

namespace {

using engine::Input;

// Boots one camera that carries the framing and the parallax together, changes the simulated
// gyroscope or screen size, and reads the result after some frames. The parallax splits its tilt
// over two transforms: the camera turns about x, its parent about y. The framing shows in the
// vertical field of view.
class CameraViews : public gametest::GameFixture {
protected:
    // The argument goes into the JSON as a number: "0" holds the width, "1" the height.
    void BootCamera(const std::string& widthOrHeight = "0") {
        Boot({{"main.json", R"({"objects": [{"name": "Parent", "children": [{"name": "Camera", "components": [
                 {"type": "Camera", "fieldOfView": 60},
                 {"type": "CameraConstantWidth", "m_WidthOrHeight": )" +
                                widthOrHeight + R"(},
                 {"type": "CameraParallax", "m_CameraParent": "Parent", "smoothSpeed": 5}]}]}]})"}},
             {"main.json"});
        parent = &main->Find("Parent")->GetTransform();
        camera = &main->Find("Parent/Camera")->GetTransform();
    }
    float Fov() { return camera->GetSceneObject().Get<engine::Camera>()->fieldOfView; }
    engine::Transform* parent = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(CameraViews, TheGyroscopeTiltsWithinTheBoundsAndStaysWhenStill) {
    BootCamera();
    Step();
    EXPECT_TRUE(Input::GyroEnabled());
    // 0.6 rad/s for 1/60 s at gain 5: 0.05 degrees a frame, negated.
    Input::SetGyroRotationRateUnbiased({0.6f, -0.6f, 0});
    Step(10);
    // Euler angles read from 0 to 360, so a tilt of -0.5 degrees appears as 359.5.
    EXPECT_NEAR(camera->LocalEulerAngles().x, 360.0f - 0.5f, 1e-3f);
    EXPECT_NEAR(parent->LocalEulerAngles().y, 0.5f, 1e-3f);
    // 110 frames at 0.05 would make 5.5 degrees; the bound stops the tilt at 3.
    Step(100);
    EXPECT_NEAR(camera->LocalEulerAngles().x, 357.0f, 1e-3f) << "-3 degrees at most";
    EXPECT_NEAR(parent->LocalEulerAngles().y, 3.0f, 1e-3f);
    Input::SetGyroRotationRateUnbiased({0, 0, 0});
    Step(60);
    EXPECT_NEAR(camera->LocalEulerAngles().x, 357.0f, 1e-3f) << "held still, it stays";
    EXPECT_NEAR(parent->LocalEulerAngles().y, 3.0f, 1e-3f);
}

TEST_F(CameraViews, TheFramedWidthHoldsOnEveryScreenShape) {
    BootCamera();
    Input::SetScreenSize({1080, 1920});
    Step(2);
    EXPECT_NEAR(Fov(), 60.0f, 1e-3f) << "the same shape as the framing";
    Input::SetScreenSize({720, 1600});  // narrower: a taller view keeps the width
    Step();
    // The horizontal angle that 60 degrees gives at 9:16. Held at 720 by 1600, it needs about 71.6
    // degrees vertically.
    const float h = 2.0f * std::atan(std::tan(30.0f * 3.14159265f / 180.0f) * (720.0f / 1280.0f));
    EXPECT_NEAR(Fov(), CameraConstantWidth::CalcVerticalFov(h * 180.0f / 3.14159265f, 720.0f / 1600.0f),
                1e-3f);
    EXPECT_GT(Fov(), 60.0f);
}

TEST_F(CameraViews, KeepingTheHeightLeavesTheFieldOfView) {
    BootCamera("1");
    // The same narrow screen that widens the view in the width mode.
    Input::SetScreenSize({720, 1600});
    Step(2);
    EXPECT_NEAR(Fov(), 60.0f, 1e-3f);
}

}  // namespace
