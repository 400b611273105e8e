// MiniScenePlayer: one shot after the other, then the camera goes home.
#include "game/MiniScenePlayer.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiMethods.h"
#include "game/MiniSceneHelper.h"

// Runs a list of camera shots as one routine and then restores the camera. PlayCo records the
// camera's parent and local pose, shows the helper and makes one SetCamera call per shot, waiting
// for its callback before the hold. A shot that is refused or cut short ends the loop, but the
// steps after the loop still run.
void MiniScenePlayer::RegisterType(engine::TypeRegistry& r) {
    r.Component<MiniScenePlayer>("MiniScenePlayer")
        .Field("helper", &MiniScenePlayer::helper)
        .Field("shots", &MiniScenePlayer::shots)
        .Field("glideTime", &MiniScenePlayer::glideTime)
        .Field("hold", &MiniScenePlayer::hold)
        .Field("returnCamera", &MiniScenePlayer::returnCamera)
        .Validate([](const MiniScenePlayer& c, engine::FieldErrors& e) {
            // The negated form also rejects NaN, for which every ordered comparison is false.
            if (!(c.glideTime >= 0.0f)) e.Add("glideTime", "must not be negative");
            if (!(c.hold >= 0.0f)) e.Add("hold", "must not be negative");
        });
    engine::UiMethods::Register<MiniScenePlayer>("Play", &MiniScenePlayer::Play);
}

void MiniScenePlayer::Play() {
    if (IsPlaying()) return;
    if (!helper) {
        engine::Log::Warning("MiniScenePlayer: no mini-scene helper set", this);
        return;
    }
    playing_ = StartRoutine(PlayCo());
}

engine::Routine MiniScenePlayer::PlayCo() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("MiniScenePlayer: there is no main camera to move", this);
        co_return;
    }
    engine::Ref<engine::SceneObject> cameraObject(&camera->GetSceneObject());
    engine::Transform* home = camera->GetTransform().Parent();
    engine::Ref<engine::SceneObject> homeObject(home ? &home->GetSceneObject() : nullptr);
    const engine::Vec3 homePosition = camera->GetTransform().LocalPosition();
    const engine::Quat homeRotation = camera->GetTransform().LocalRotation();

    helper->StartScene();
    for (int shot : shots) {
        // Shared with the helper's glide, which may outlive this routine.
        auto arrived = std::make_shared<bool>(false);
        if (!helper || !helper->SetCamera(shot, glideTime, [arrived] { *arrived = true; })) break;
        // The callback does not come if the glide is cut off, so the wait also ends when the
        // helper is hidden or gone or the camera is destroyed. With a glideTime of 0 the callback
        // runs inside SetCamera and there is no wait at all.
        while (!*arrived && helper && helper->GetSceneObject().ActiveInHierarchy() && cameraObject)
            co_await engine::NextFrame();
        if (!*arrived) break;
        co_await engine::WaitSeconds(hold);
    }
    if (helper) helper->StopScene();
    // `home` is only compared with null, as its object may have been destroyed during the shots;
    // homeObject tells whether it still exists. A camera that had no parent gets none again, and
    // one whose parent is gone stays where it is.
    if (returnCamera && cameraObject && (homeObject || !home)) {
        engine::Transform& cam = cameraObject->GetTransform();
        cam.SetParent(homeObject ? &homeObject->GetTransform() : nullptr, false);
        cam.SetLocalPosition(homePosition);
        cam.SetLocalRotation(homeRotation);
    }
}
