// IceEnemy: starts with its own "Start Game" at once; its melt (DeathAction) swaps the intact
// body parts for the melting body and runs its blend shape 0, 2, ..., 98, one step a frame.
// The template decides whether the death melts (`meltOnDeath`); without it the ice enemy dies
// as a plain rag-doll.
#pragma once

#include <vector>

#include "enemies/EnemyController.h"

namespace engine {
class SkinnedMeshRenderer;
}

class IceEnemy : public EnemyController {
public:
    void Start() override;
    void Move() override;
    void GameStart() override;
    void Death() override;

    void DeathAction();

    Kind CounterKind() const override { return Kind::iceEnemy; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine DeathAnimation();

    std::vector<engine::Ref<engine::SceneObject>> iceEnemyMesh;
    engine::Ref<engine::SkinnedMeshRenderer> iceEnemyMeshMelt;
    engine::Ref<engine::ParticleSystem> VFX_Death;
    float tempShapeValue = 0.0f;
    bool meltOnDeath = false;
};
