// EnemyShooter: the shooting and charging routines, firing, and what the level's end and the
// death stop.
#include "enemies/EnemyShooter.h"

#include "combat/ProjectileController.h"
#include "enemies/TitanProjectile.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/GameC.h"

// Runs a shooter from its encounter's start to its end. GameStart launches one of two routines,
// and StopAllRoutines, reached from the level's end or from Death, cuts it off at whatever wait it
// is in. Fire leaves the newest shot in projectile, where Death looks for it. A flag guards the
// level-end subscription, so that it is added once and OnRemove takes off only what was added.
void EnemyShooter::Start() {
    EnemyController::Start();
    if (GameC::Instance && !levelEndSubscribed_) {
        GameC::Instance->OnLevelEnd.Add(this, &EnemyShooter::LevelEndStatus);
        levelEndSubscribed_ = true;
    }
}

void EnemyShooter::OnRemove() {
    EnemyController::OnRemove();
    if (levelEndSubscribed_ && GameC::Instance)
        GameC::Instance->OnLevelEnd.Remove(this, &EnemyShooter::LevelEndStatus);
    levelEndSubscribed_ = false;
}

void EnemyShooter::Move() {}

void EnemyShooter::GameStart() {
    EnemyController::GameStart();
    SetTrigger("Start Game");
    StartRoutine(titan ? ShootingTitan() : Shooting());
}

engine::Routine EnemyShooter::Shooting() {
    co_await engine::WaitSeconds(rhythm_.startSeconds);
    // With waits of 1.0, 2.0 and 2.5 s the first "Attack" comes at 3.0 s and its shot at 5.5 s.
    // With 2.0, 0.0 and 1.5 s this branch is skipped and the shot comes at 3.5 s.
    if (rhythm_.afterResetSeconds > 0.0) {
        ResetTrigger("Start Game");
        co_await engine::WaitSeconds(rhythm_.afterResetSeconds);
    }
    for (;;) {
        SetTrigger("Attack");
        co_await engine::WaitSeconds(rhythm_.aimSeconds);
        Fire();
        co_await engine::WaitSeconds(rhythm_.reloadSeconds);
    }
}

engine::Routine EnemyShooter::ShootingTitan() {
    co_await engine::WaitSeconds(kChargeAfterSeconds);
    SetTrigger("Attack");
    if (titanProjectile) {
        titanProjectile->SetActive(true);
        engine::Tween::Scale(titanProjectile->GetTransform(), rhythm_.titanScale, kChargeGrowSeconds);
    }
    // The growth runs on beside this wait: begun at 3 s it ends at 10 s, so the projectile hangs
    // at full size for 1 s before the throw at 11 s.
    co_await engine::WaitSeconds(kThrowAfterChargeSeconds);
    if (titanProjectile) {
        if (auto* thrown = titanProjectile->Get<TitanProjectile>()) thrown->SetMove(true);
    }
    co_await engine::NextFrame();
}

void EnemyShooter::LevelEndStatus(bool) {
    StopAllRoutines();
}

void EnemyShooter::Fire() {
    if (!projectilePrefab) return;
    const engine::Transform& self = GetTransform();
    const engine::Vec3 from =
        projectileCastOrigin ? projectileCastOrigin->GetTransform().Position() : self.Position();
    engine::SceneObject& shot = engine::Instantiate(*projectilePrefab, from, self.Rotation());
    // Only the newest shot is remembered; an earlier one still in flight is out of Death's reach.
    projectile = &shot;
    if (engine::Scene* scene = GetSceneObject().GetScene())
        engine::World::Current()->MoveObjectToScene(shot, *scene);
}

void EnemyShooter::Death() {
    // Once alive is false a repeated call ends here, before the base class's death runs a second
    // time.
    if (!alive) return;
    EnemyController::Death();
    // Also stops the routine that would make the colliders solid again: they stay triggers.
    StopAllRoutines();
    if (!projectile || projectile->IsMarkedForRemoval()) return;
    if (auto* p = projectile->GetTransform().GetSceneObject().Get<ProjectileController>()) {
        p->Explode();
    } else {
        engine::Destroy(projectile.Get());
    }
}
