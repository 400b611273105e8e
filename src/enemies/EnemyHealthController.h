// EnemyHealthController: the health of a single enemy (100 at the start), its bar with a
// slower trailing bar, the number shown with it, and the decision that the enemy has died.
// The bars and the number sit on a world-space canvas that faces the camera by itself.
#pragma once

#include <string>

#include "enemies/TargetHealthBar.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
class Collider;
}  // namespace engine

class EnemyController;

class EnemyHealthController : public engine::Component {
public:
    static constexpr float kBarSeconds = TargetHealthBar::kBarSeconds;
    static constexpr float kTrailSeconds = TargetHealthBar::kTrailSeconds;

    void Start() override;
    void TakeDamage(float damage);

    float HealthAmount() const { return healthAmount; }
    // The number the label shows: "100", "62.5", "-15".
    const std::string& HealthText() const { return bar_.Label(); }
    engine::Slider* HealthBar() const { return healthBar.Get(); }
    engine::Slider* AfterHealthBar() const { return afterHealthBar.Get(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Slider> healthBar;
    engine::Ref<engine::Slider> afterHealthBar;
    float healthAmount = 100.0f;
    engine::Ref<EnemyController> enemyController;
    engine::Ref<engine::Collider> myCollider;
    TargetHealthBar bar_;
    bool dead_ = false;
};
