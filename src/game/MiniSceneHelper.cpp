// MiniSceneHelper: attaching and gliding the camera.
#include "game/MiniSceneHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiMethods.h"

// Moves the main camera onto one of a list of anchor objects, at once or over time. SetCamera
// checks its input, parents the camera to the anchor and then either resets the local pose itself
// or leaves that to the Glide routine. Both ways end with local position zero and identity
// rotation before the callback runs. glide_ holds the move in progress, so that the next SetCamera
// can stop it.
void MiniSceneHelper::RegisterType(engine::TypeRegistry& r) {
    r.Component<MiniSceneHelper>("MiniSceneHelper")
        .Field("CameraPositions", &MiniSceneHelper::CameraPositions);
    engine::UiMethods::Register<MiniSceneHelper>("StartScene", &MiniSceneHelper::StartScene);
    engine::UiMethods::Register<MiniSceneHelper>("StopScene", &MiniSceneHelper::StopScene);
}

void MiniSceneHelper::Start() {
    GetSceneObject().SetActive(false);
}

void MiniSceneHelper::StartScene() {
    GetSceneObject().SetActive(true);
}

void MiniSceneHelper::StopScene() {
    GetSceneObject().SetActive(false);
}

bool MiniSceneHelper::SetCamera(int position, float time, std::function<void()> callback) {
    // The range is tested before the list is read: with two anchors, 0 and 1 pass while -1 and 2
    // are refused. A listed entry that refers to no object is refused too.
    if (position < 0 || position >= AnchorCount() || !CameraPositions[static_cast<size_t>(position)]) {
        engine::Log::Warning("MiniSceneHelper: no camera anchor " + std::to_string(position) +
                                 " (there are " + std::to_string(AnchorCount()) + ")",
                             this);
        return false;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("MiniSceneHelper: there is no main camera to move", this);
        return false;
    }
    // A new move replaces one still gliding (its callback is not called).
    if (glide_.IsRunning()) StopRoutine(glide_);
    engine::Transform& cam = camera->GetTransform();
    // Keeping the world place turns the camera's distance from the anchor into its local position,
    // which Glide reads as its start; the anchor itself is local zero.
    cam.SetParent(&CameraPositions[static_cast<size_t>(position)]->GetTransform(), true);
    if (time > 0.0f) {
        glide_ = StartRoutine(
            Glide(engine::Ref<engine::SceneObject>(&camera->GetSceneObject()), time, std::move(callback)));
        return true;
    }
    cam.SetLocalPosition(engine::Vec3(0.0f));
    cam.SetLocalRotation(engine::IdentityQuat());
    if (callback) callback();
    return true;
}

engine::Routine MiniSceneHelper::Glide(engine::Ref<engine::SceneObject> camera, float time,
                                       std::function<void()> callback) {
    const engine::Vec3 startPosition = camera->GetTransform().LocalPosition();
    const engine::Quat startRotation = camera->GetTransform().LocalRotation();
    const engine::Vec3 endPosition(0.0f);
    const engine::Quat endRotation = engine::IdentityQuat();
    // Summed in double, so that the frames of exactly `time` seconds land on the anchor.
    double t = 0.0;
    co_await engine::NextFrame();
    for (;;) {
        if (!camera) co_return;  // the camera went with its level
        engine::Transform& cam = camera->GetTransform();
        // Progress is a fraction of the whole move: with `time` 2 and frames of 0.5 s, t goes
        // 0.25, 0.5, 0.75, and the fourth frame reaches 1 and sets the exact end pose. SetCamera
        // starts this routine only for a time above 0, so the divisor is not zero.
        t += static_cast<double>(engine::Time::DeltaTime()) / static_cast<double>(time);
        if (t < 1.0) {
            const float k = static_cast<float>(t);
            cam.SetLocalPosition(engine::Lerp(startPosition, endPosition, k));
            cam.SetLocalRotation(engine::Nlerp(startRotation, endRotation, k));
            co_await engine::NextFrame();
            continue;
        }
        cam.SetLocalPosition(endPosition);
        cam.SetLocalRotation(endRotation);
        // If the handle were still set, a SetCamera made from the callback would take this routine
        // for a running glide and stop it.
        glide_ = {};  // the callback may start the next move
        if (callback) callback();
        co_return;
    }
}
