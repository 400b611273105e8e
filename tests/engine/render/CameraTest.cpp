// Camera: projection and screen conversions (pixels from the bottom-left, aspect from the
// screen), both kinds of projection, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "support/TestSupport.h"

using testing_support::ExpectNear;

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// The two conversion tests set the screen size through Input before using a camera, because the
// expected pixels and aspect are worked out from it.
class Cameras : public testing_support::WorldTest {
protected:
    // With the default angles the camera looks along +z, which the expected depths rest on.
    Camera& Make(const std::string& name, Vec3 position = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        auto& o = engine::CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
};

TEST_F(Cameras, PointsProjectToPixelsFromTheBottomLeft) {
    engine::Input::SetScreenSize({540, 960});
    Camera& cam = Make("Camera", {0, 2, -10});
    EXPECT_FLOAT_EQ(cam.Aspect(), 540.0f / 960.0f);

    // The camera stands at z = -10, so this point is dead ahead: half of 540 by 960 gives the
    // pixel, and z carries the distance, 0 - (-10) = 10.
    ExpectNear(cam.WorldToScreenPoint({0, 2, 0}), {270, 480, 10}, 1e-3f);
    const Vec3 upRight = cam.WorldToScreenPoint({1, 3, 0});
    EXPECT_GT(upRight.x, 270);
    EXPECT_GT(upRight.y, 480);
    // The top edge is half the vertical field of view up.
    const float top = 10.0f * std::tan(glm::radians(cam.fieldOfView * 0.5f));
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 2 + top, 0}).y, 960, 1e-2f);
    EXPECT_LT(cam.WorldToScreenPoint({0, 2, -20}).z, 0) << "behind the camera";

    // The way back needs the depth kept in screen z; these points lie 10, 35 and 13 units ahead.
    for (Vec3 p : {Vec3(1, 3, 0), Vec3(-4, 0.5f, 25), Vec3(2, -1, 3)})
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f);
    const auto ray = cam.ScreenPointToRay({270, 480});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
}

TEST_F(Cameras, TurnedAndOrthographicCamerasConvertBothWays) {
    engine::Input::SetScreenSize({400, 800});
    Camera& cam = Make("Camera", {3, 5, -4}, {30, 20, 0});
    const Vec3 ahead = cam.GetTransform().Position() + cam.GetTransform().Forward() * 7.0f;
    ExpectNear(cam.WorldToScreenPoint(ahead), {200, 400, 7}, 1e-3f);

    cam.orthographic = true;
    cam.orthographicSize = 4;
    // orthographicSize is half the view's height, so half the width is 4 * 0.5 = 2 units, and a
    // point that far right lands on x = 400 at whatever depth.
    const Vec3 rightEdge = cam.GetTransform().Position() + cam.GetTransform().Forward() * 5.0f +
                           cam.GetTransform().Right() * (4.0f * cam.Aspect());
    EXPECT_NEAR(cam.WorldToScreenPoint(rightEdge).x, 400, 1e-2f);
    for (Vec3 p : {Vec3(1, 3, 0), Vec3(-2, 4, 6)})
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f);
    // A corner is used because a perspective ray there would lean away from the forward axis.
    const auto ray = cam.ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, cam.GetTransform().Forward(),
               1e-5f);  // an orthographic camera's rays are parallel

    // A set aspect replaces the screen's until the reset brings back 400 / 800 = 0.5.
    cam.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.5f);
}

TEST_F(Cameras, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Make("First");
    Camera& tagged = Make("Tagged");
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // The tag counts only while its camera is enabled.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The tagged camera is still disabled, so switching off this object leaves no candidate.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
