// FireEnemy: burns while it lives; at death its flames go out and its body dissolves over 3 s
// (the body wears the dissolve material, whose "_Prop" runs from 0, whole, to -1, gone, on the
// renderer's own copy so that each dying enemy dissolves by itself).
#pragma once

#include <memory>
#include <vector>

#include "enemies/EnemyController.h"

namespace engine {
class Renderer;
class Material;
}  // namespace engine

class FireEnemy : public EnemyController {
public:
    static constexpr float kDissolveSeconds = 3.0f;

    void Start() override;
    void Update() override;
    void GameStart() override;
    void Death() override;

    float ShaderValue() const { return shaderValue; }

    Kind CounterKind() const override { return Kind::fireEnemy; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Renderer> mySkinnedMeshRenderer;
    std::shared_ptr<engine::Material> dissolveMaterial;
    std::vector<engine::Ref<engine::ParticleSystem>> enemyAliveVFX;
    float shaderValue = 0.0f;
    bool dead = false;
};
