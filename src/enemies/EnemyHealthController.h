// EnemyHealthController: the health of a single enemy (100 at the start), its bar with a
// slower trailing bar, the number shown with it, and the decision that the enemy has died.
// The bars are world-space billboards; the label is kept as text (`healthText`).
// Depends on: engine core, render (BillboardBar), tween, game/GameC, enemies/EnemyController.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class TypeRegistry;
class BillboardBar;
class Collider;
}  // namespace engine

class EnemyController;

class EnemyHealthController : public engine::Component {
public:
    static constexpr float kBarSeconds = 0.2f;
    static constexpr float kTrailSeconds = 1.0f;

    void Start() override;
    void Update() override;
    void TakeDamage(float damage);

    float HealthAmount() const { return healthAmount; }
    // The number the label shows: "100", "62.5", "-15".
    const std::string& HealthText() const { return healthText; }
    engine::BillboardBar* HealthBar() const { return healthBar.Get(); }
    engine::BillboardBar* AfterHealthBar() const { return afterHealthBar.Get(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    std::string healthText;
    engine::Ref<engine::BillboardBar> healthBar;
    engine::Ref<engine::BillboardBar> afterHealthBar;
    float healthAmount = 100.0f;
    engine::Ref<EnemyController> enemyController;
    engine::Ref<engine::Collider> myCollider;
    engine::Sequence healthSequence;
    engine::Sequence afterHealthSequence;
    bool dead_ = false;
};
