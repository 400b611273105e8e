// FireEnemy: the dissolving death.
#include "enemies/FireEnemy.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

// Adds a dissolve to the base enemy's death. Death swaps the material, switches off the living
// effects and starts a tween on shaderValue, while Update copies that number to the renderer each
// frame once dead is set.
void FireEnemy::RegisterType(engine::TypeRegistry& r) {
    r.Component<FireEnemy, EnemyController>("FireEnemy")
        .Field("mySkinnedMeshRenderer", &FireEnemy::mySkinnedMeshRenderer)
        .Field("dissolveMaterial", &FireEnemy::dissolveMaterial)
        .Field("enemyAliveVFX", &FireEnemy::enemyAliveVFX)
        .Validate([](const FireEnemy& f, engine::FieldErrors& e) {
            if (f.dissolveMaterial && !f.dissolveMaterial->HasProperty("_Prop"))
                e.Add("dissolveMaterial", "the material's shader has no \"_Prop\" (use the Dissolve shader)");
        });
}

void FireEnemy::Start() {
    EnemyController::Start();
}

void FireEnemy::GameStart() {
    EnemyController::GameStart();
}

void FireEnemy::Update() {
    EnemyController::Update();
    // Held back until death because only dissolveMaterial is checked for "_Prop"; the living
    // body's material is not.
    if (dead && mySkinnedMeshRenderer) mySkinnedMeshRenderer->GetMaterial().SetFloat("_Prop", shaderValue);
}

void FireEnemy::Death() {
    if (!alive) return;
    EnemyController::Death();
    if (mySkinnedMeshRenderer && dissolveMaterial) mySkinnedMeshRenderer->SetMaterial(dissolveMaterial);
    for (auto& fx : enemyAliveVFX) {
        if (fx) fx->GetSceneObject().SetActive(false);
    }
    dead = true;
    // The tween changes only the number. Update has to keep running for these 3 s after death, or
    // the body stays whole.
    engine::Tween::To([this] { return shaderValue; }, [this](float v) { shaderValue = v; }, -1.0f,
                      kDissolveSeconds)
        .SetTarget(*this);
}
