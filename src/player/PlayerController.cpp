// PlayerController: the character's states, driven by the game's events and its contacts.
#include "player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/GameC.h"
#include "input/InputSystem.h"
#include "player/LaunchController.h"
#include "player/MovementController.h"
#include "player/PlayerPathFollow.h"
#include "player/ViewController.h"

// Switches the character between waiting, walking, fighting and fallen by calling its sibling
// components and the singletons. Zone and projectile contacts are passed to GameC, whose
// OnStageEnd and OnLevelEnd events are handled here. The first touch starts the walk, a zone halts
// it and opens casting, and the stage's end reverses that unless levelEnd is set.
void PlayerController::RegisterType(engine::TypeRegistry& r) {
    r.Component<PlayerController>("PlayerController");
}

void PlayerController::Start() {
    if (GameC* game = GameC::Instance.Get()) {
        game->OnStageEnd.Add(this, &PlayerController::StageEnd);
        game->OnLevelEnd.Add(this, &PlayerController::LevelEnd);
    }
    if (InputSystem* input = InputSystem::Instance.Get())
        input->OnTouch.Add(this, &PlayerController::StartGame);
    started_ = true;
    playerPathFollow = Get<PlayerPathFollow>();
    myAnimator = Get<engine::Animator>();
    launchController = Get<LaunchController>();
}

void PlayerController::OnRemove() {
    if (started_) Unsubscribe();
}

// Can run twice, on a loss and again from OnRemove, and StartGame may already have removed its own
// handler, so this relies on Remove accepting a handler that is not there.
void PlayerController::Unsubscribe() {
    if (InputSystem* input = InputSystem::Instance.Get())
        input->OnTouch.Remove(this, &PlayerController::StartGame);
    if (GameC* game = GameC::Instance.Get()) {
        game->OnStageEnd.Remove(this, &PlayerController::StageEnd);
        game->OnLevelEnd.Remove(this, &PlayerController::LevelEnd);
    }
}

void PlayerController::SetWalk(bool walk) {
    if (engine::Animator* a = myAnimator.Get()) a->SetBool("Walk", walk);
}

void PlayerController::SetMoveAbility(bool status) {
    if (PlayerPathFollow* f = playerPathFollow.Get()) f->SetMoveAbility(status);
}

void PlayerController::StartGame() {
    ViewController* view = ViewController::Instance.Get();
    if (view) view->NextTarget(0.7f);
    if (MovementController* movement = MovementController::Instance.Get()) movement->SlowSpeed(1.0f);
    SetWalk(true);
    if (view) view->Walk(true);
    // Makes the start a one-time step: a later touch would otherwise move the camera on again and
    // restart the speed tween.
    if (InputSystem* input = InputSystem::Instance.Get())
        input->OnTouch.Remove(this, &PlayerController::StartGame);
}

void PlayerController::OnOverlapBegin(engine::Collider& other) {
    if (other.CompareTag("Trigger Zone"))
        StageStart();
    else if (other.CompareTag("Enemy Projectile"))
        HitByEnemyProjectile();
}

// Projectiles are handled here as well as in OnOverlapBegin, so a hit counts whether it arrives as
// a contact or an overlap.
void PlayerController::OnContactBegin(engine::Collider& other) {
    if (other.CompareTag("Enemy Projectile")) HitByEnemyProjectile();
}

void PlayerController::HitByEnemyProjectile() {
    // Every hit counts, also after the level has ended.
    if (GameC* game = GameC::Instance.Get()) game->LevelEnd(false);
}

void PlayerController::StageStart() {
    if (LaunchController* l = launchController.Get()) l->SetShootAbility(true);
    SetMoveAbility(false);
    SetWalk(false);
    // Told last, so whatever GameC does in response finds the character halted and casting open.
    if (GameC* game = GameC::Instance.Get()) game->StageStart();
}

void PlayerController::StageEnd() {
    if (LaunchController* l = launchController.Get()) l->SetShootAbility(false);
    // The level may already be over when its stage ends; walking must not resume then.
    if (levelEnd) {
        SetWalk(false);
        return;
    }
    StartRoutine(StageEndC());
}

engine::Routine PlayerController::StageEndC() {
    if (LaunchController* l = launchController.Get()) l->SetShootAbility(false);
    co_await engine::WaitSeconds(0.0);
    SetMoveAbility(true);
    SetWalk(true);
    if (ViewController* view = ViewController::Instance.Get()) view->Walk(true);
}

void PlayerController::LevelEnd(bool status) {
    if (status) {
        levelEnd = true;
        SetMoveAbility(false);
        SetWalk(false);
        return;
    }
    engine::Log::Info("level lost", this);
    levelEnd = true;
    SetMoveAbility(false);
    SetWalk(false);
    engine::Transform& t = GetTransform();
    // Only z changes, so a character at (0, 180, 0) falls to (0, 180, 90) and keeps its heading.
    const engine::Vec3 e = t.EulerAngles();
    engine::Tween::Rotate(t, {e.x, e.y, 90.0f}, 3.0f, engine::RotateMode::Fast)
        .SetEase(engine::Ease::InFlash);
    // Stops a further lost event from starting a second fall. After a win the handlers stay until
    // OnRemove.
    Unsubscribe();
}
