// EnemyShooter: firing, and what the level's end and the death stop.
#include "enemies/EnemyShooter.h"

#include "combat/ProjectileController.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/GameC.h"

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

void EnemyShooter::LevelEndStatus(bool) {
    StopAllRoutines();
}

void EnemyShooter::Fire() {
    if (!projectilePrefab) return;
    const engine::Transform& self = GetTransform();
    const engine::Vec3 from =
        projectileCastOrigin ? projectileCastOrigin->GetTransform().Position() : self.Position();
    engine::SceneObject& shot = engine::Instantiate(*projectilePrefab, from, self.Rotation());
    projectile = &shot;
    if (engine::Scene* scene = GetSceneObject().GetScene())
        engine::World::Current()->MoveObjectToScene(shot, *scene);
}

void EnemyShooter::Death() {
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
