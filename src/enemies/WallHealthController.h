// WallHealthController: a wall's health (100), its bar, trail and number, and its fall: the
// third hit of 35 takes it below zero, the level is told, and the wall is removed at the end
// of the frame.
#pragma once

#include "enemies/TargetHealthBar.h"
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class WallHealthController : public engine::Component {
public:
    void Start() override;
    void TakeDamage(float damage);

    float HealthAmount() const { return healthAmount; }
    const std::string& HealthText() const { return bar_.Label(); }
    const TargetHealthBar& Bar() const { return bar_; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Slider> healthBar;
    engine::Ref<engine::Slider> afterHealthBar;
    float healthAmount = 100.0f;
    TargetHealthBar bar_;
    bool fallen_ = false;
};
