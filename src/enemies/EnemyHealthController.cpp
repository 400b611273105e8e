// EnemyHealthController: the bars, the label and the decision that the enemy has died.
#include "enemies/EnemyHealthController.h"

#include "audio/GameSounds.h"
#include "enemies/EnemyController.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameC.h"

void EnemyHealthController::RegisterType(engine::TypeRegistry& r) {
    r.Component<EnemyHealthController>("EnemyHealthController")
        .Field("healthText", &EnemyHealthController::healthText)
        .Field("healthBar", &EnemyHealthController::healthBar)
        .Field("afterHealthBar", &EnemyHealthController::afterHealthBar);
}

void EnemyHealthController::Start() {
    bar_.healthText = healthText;
    bar_.healthBar = healthBar;
    bar_.afterHealthBar = afterHealthBar;
    bar_.Begin(healthAmount, *this);
    myCollider = Get<engine::Collider>();
    enemyController = Get<EnemyController>();
}

void EnemyHealthController::TakeDamage(float damage) {
    GameSounds::EnemyHit();
    healthAmount -= damage;
    // A new hit replaces the running bar animations: each runs from where its bar stands now.
    bar_.Show(healthAmount, *this);
    if (healthAmount > 0.0f || dead_) return;
    dead_ = true;
    if (enemyController) enemyController->Death();
    if (GameC::Instance) GameC::Instance->EnemiesGame(false);
    bar_.Hide();
}
