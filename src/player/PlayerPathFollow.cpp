// PlayerPathFollow: the character's place and heading on the level path.
#include "player/PlayerPathFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/LevelPath.h"
#include "input/InputSystem.h"

// Places the character from one number, distanceTravelled, the distance along the main path. Start
// puts it on the path before the first touch; Update then adds speed times frame time while move
// is set and samples the position again, with the heading from the optional second path. StartGame
// sets move on the first touch, OnPathChanged recomputes the distance after a path edit, and
// OnRemove detaches what Start attached.
void PlayerPathFollow::RegisterType(engine::TypeRegistry& r) {
    r.Component<PlayerPathFollow>("PlayerPathFollow")
        .Field("pathObject", &PlayerPathFollow::pathObject)
        .Field("pathObjectRotation", &PlayerPathFollow::pathObjectRotation)
        .Field("endOfPathInstruction", &PlayerPathFollow::endOfPathInstruction)
        .Field("speed", &PlayerPathFollow::speed)
        .Validate([](const PlayerPathFollow& f, engine::FieldErrors& e) {
            if (f.speed < 0.0f) e.Add("speed", "must not be negative");
        });
}

void PlayerPathFollow::Start() {
    if (InputSystem* input = InputSystem::Instance.Get()) {
        input->OnTouch.Add(this, &PlayerPathFollow::StartGame);
        // Tells OnRemove that the touch handler is still attached; StartGame clears it once the
        // touch has come.
        waitingForTouch_ = true;
    }
    engine::LevelPath* path = pathObject.Get();
    if (!path) return;
    path->OnPathUpdated.Add(this, &PlayerPathFollow::OnPathChanged);
    // Keeps the path that was subscribed to, so OnRemove detaches from that one even if pathObject
    // refers to another by then.
    listeningMain_ = path;
    distanceTravelled += speed * engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    t.SetPosition(path->Path().GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    t.SetRotation(path->Path().GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
    if (engine::LevelPath* heading = pathObjectRotation.Get()) {
        heading->OnPathUpdated.Add(this, &PlayerPathFollow::OnPathChanged);
        listeningRotation_ = heading;
        t.SetRotation(heading->Path().GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
    }
    FlattenRotation();
}

void PlayerPathFollow::Update() {
    engine::LevelPath* path = pathObject.Get();
    if (!path || !move) return;
    // At speed 5 and a frame of 0.02 s this adds 0.1. The sum is not wrapped here; the path calls
    // receive endOfPathInstruction along with it.
    distanceTravelled += speed * engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    t.SetPosition(path->Path().GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    engine::LevelPath* heading = pathObjectRotation.Get();
    // Without a second path Update leaves the rotation alone, so the main path's heading set in
    // Start is not refreshed as the character moves.
    if (!heading) return;
    t.SetRotation(heading->Path().GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
    FlattenRotation();
}

void PlayerPathFollow::FlattenRotation() {
    engine::Transform& t = GetTransform();
    // A rotation of (12, 90, 3) becomes (0, 90, 0), so a sloping path does not tilt the character.
    t.SetEulerAngles({0.0f, t.EulerAngles().y, 0.0f});
}

// Edits of either path arrive here, but the distance is measured on the main path in both cases.
void PlayerPathFollow::OnPathChanged() {
    if (engine::LevelPath* path = pathObject.Get())
        distanceTravelled = path->Path().GetClosestDistanceAlongPath(GetTransform().Position());
}

void PlayerPathFollow::StartGame() {
    move = true;
    if (InputSystem* input = InputSystem::Instance.Get())
        input->OnTouch.Remove(this, &PlayerPathFollow::StartGame);
    waitingForTouch_ = false;
}

void PlayerPathFollow::OnRemove() {
    if (waitingForTouch_) {
        if (InputSystem* input = InputSystem::Instance.Get())
            input->OnTouch.Remove(this, &PlayerPathFollow::StartGame);
    }
    if (engine::LevelPath* p = listeningMain_.Get())
        p->OnPathUpdated.Remove(this, &PlayerPathFollow::OnPathChanged);
    if (engine::LevelPath* p = listeningRotation_.Get())
        p->OnPathUpdated.Remove(this, &PlayerPathFollow::OnPathChanged);
}
