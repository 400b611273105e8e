// IceEnemy: the melt.
#include "enemies/IceEnemy.h"

#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

// Adds a start trigger and an optional melt to the base enemy. When meltOnDeath is set, Death
// follows the base death with DeathAction, which swaps the meshes and starts DeathAnimation.
void IceEnemy::RegisterType(engine::TypeRegistry& r) {
    r.Component<IceEnemy, EnemyController>("IceEnemy")
        .Field("iceEnemyMesh", &IceEnemy::iceEnemyMesh)
        .Field("iceEnemyMeshMelt", &IceEnemy::iceEnemyMeshMelt)
        .Field("VFX_Death", &IceEnemy::VFX_Death)
        .Field("meltOnDeath", &IceEnemy::meltOnDeath);
}

void IceEnemy::Start() {
    EnemyController::Start();
}

void IceEnemy::Move() {
    EnemyController::Move();
}

void IceEnemy::GameStart() {
    EnemyController::GameStart();
    SetTrigger("Start Game");
}

void IceEnemy::Death() {
    if (!alive) return;
    EnemyController::Death();
    if (meltOnDeath) DeathAction();
}

// Checks neither alive nor meltOnDeath; Death does that, so a direct call melts the enemy
// regardless.
void IceEnemy::DeathAction() {
    for (auto& part : iceEnemyMesh) {
        if (part) part->SetActive(false);
    }
    if (iceEnemyMeshMelt) iceEnemyMeshMelt->GetSceneObject().SetActive(true);
    if (VFX_Death) VFX_Death->GetSceneObject().SetActive(true);
    StartRoutine(DeathAnimation());
}

engine::Routine IceEnemy::DeathAnimation() {
    // Fifty steps, one per frame, so the duration follows the frame rate: about 0.83 s at 60
    // frames per second. The weight stops at 98.
    for (float shape = 0.0f; shape < 100.0f; shape += 2.0f) {
        if (iceEnemyMeshMelt) iceEnemyMeshMelt->SetBlendShapeWeight(0, shape);
        co_await engine::NextFrame();
    }
}
