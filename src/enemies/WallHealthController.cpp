// WallHealthController: damage, the bar and the wall's removal.
#include "enemies/WallHealthController.h"

#include "audio/GameSounds.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameC.h"

void WallHealthController::RegisterType(engine::TypeRegistry& r) {
    r.Component<WallHealthController>("WallHealthController")
        .Field("healthText", &WallHealthController::healthText)
        .Field("healthBar", &WallHealthController::healthBar)
        .Field("afterHealthBar", &WallHealthController::afterHealthBar);
}

void WallHealthController::Start() {
    bar_.healthText = healthText;
    bar_.healthBar = healthBar;
    bar_.afterHealthBar = afterHealthBar;
    bar_.Begin(healthAmount, *this);
}

void WallHealthController::TakeDamage(float damage) {
    GameSounds::EnemyHit();
    healthAmount -= damage;
    bar_.Show(healthAmount, *this);
    // A wall falls once, even when a second hit lands in the frame of its fall.
    if (healthAmount > 0.0f || fallen_) return;
    fallen_ = true;
    GameSounds::WallFell();
    if (GameC::Instance) GameC::Instance->EnemiesGame(false);
    bar_.Hide();
    engine::Destroy(&GetSceneObject());
}
