// MovementController: speed tweens of the path follower.
#include "player/MovementController.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathCarrier.h"
#include "engine/tween/Tween.h"
#include "game/GameC.h"
#include "player/PlayerPathFollow.h"
#include "player/ViewController.h"
#include "util/SingletonSlot.h"

// Owns the changes to the character's path speed: each request becomes a tween on the
// PlayerPathFollow of the same object, made in SpeedTo. Start has to run first because it looks up
// that follower, and without one no speed changes. Other components reach this one through
// Instance, claimed at creation.
engine::Ref<MovementController> MovementController::Instance;

void MovementController::RegisterType(engine::TypeRegistry& r) {
    r.Component<MovementController>("MovementController").Field("curve", &MovementController::curve);
}

void MovementController::OnCreate() {
    ClaimInstance(Instance, this);
}

void MovementController::Start() {
    _pathFollower = Get<PlayerPathFollow>();
    // Fixed in code whatever the editor says.
    _slowSpeed = 10.0f;
    _jumpSpeed = 25.0f;
    // Must follow the lookup above; otherwise SpeedTo finds no follower and the speed stays as it
    // was.
    Stop(0.0f);
    if (GameC* game = GameC::Instance.Get()) {
        game->OnLevelEnd.Add(this, &MovementController::EndLevel);
        subscribed_ = true;
    }
}

void MovementController::OnRemove() {
    if (GameC* game = GameC::Instance.Get(); game && subscribed_)
        game->OnLevelEnd.Remove(this, &MovementController::EndLevel);
}

// Despite the name this also speeds up: from a standstill it takes the speed from 0 to 10.
void MovementController::SlowSpeed(float duration) {
    SpeedTo(_slowSpeed, duration);
}
void MovementController::Stop(float duration) {
    SpeedTo(0.0f, duration);
}

void MovementController::Jump(float duration) {
    // The dash cuts off the slow-down before it and the camera's turn; other parts' tweens (the
    // HUD, the tutorial, the enemies) are not the jump's to stop.
    if (PlayerPathFollow* follower = _pathFollower.Get()) engine::Tween::Kill(*follower);
    if (ViewController* view = ViewController::Instance.Get()) engine::Tween::Kill(view->GetTransform());
    // Has to come after the Kill on the follower, which would otherwise remove this tween too, as
    // SpeedTo gives it the same target.
    SpeedTo(_jumpSpeed, duration);
}

void MovementController::SpeedTo(float target, float duration) {
    PlayerPathFollow* follower = _pathFollower.Get();
    if (!follower) return;
    // The follower may be destroyed while the tween runs, so both lambdas hold a Ref and check it
    // at each step.
    engine::Ref<PlayerPathFollow> ref = follower;
    engine::Tween::To([ref] { return ref ? ref->speed : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->speed = v;
                      },
                      target, duration)
        .SetEase(curve)
        .SetTarget(*follower);
}

void MovementController::EndLevel(bool) {
    if (auto* stock = Get<engine::PathCarrier>()) engine::Destroy(stock);
}
