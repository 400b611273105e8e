// EnemyGroupHealthController: the shared health (100) of an enemy group, its bar, trail and
// number. When it is gone every member dies at once, each raising its own encounter event
// (members are counted one by one by the zone and the level), and the group stops.
#pragma once

#include "enemies/TargetHealthBar.h"
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
class Collider;
}  // namespace engine

class EnemyController;
class EnemyGroupController;

class EnemyGroupHealthController : public engine::Component {
public:
    void Start() override;
    void TakeDamage(float damage);

    float HealthAmount() const { return healthAmount; }
    const std::string& HealthText() const { return bar_.Label(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Slider> healthBar;
    engine::Ref<engine::Slider> afterHealthBar;
    float healthAmount = 100.0f;
    engine::Ref<EnemyController> enemyController;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<EnemyGroupController> enemyGroupController;
    TargetHealthBar bar_;
    bool dead_ = false;
};
