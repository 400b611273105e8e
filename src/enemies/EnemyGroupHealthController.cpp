// EnemyGroupHealthController: damage, the bar and the death of the whole group.
#include "enemies/EnemyGroupHealthController.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameC.h"

void EnemyGroupHealthController::RegisterType(engine::TypeRegistry& r) {
    r.Component<EnemyGroupHealthController>("EnemyGroupHealthController")
        .Field("healthText", &EnemyGroupHealthController::healthText)
        .Field("healthBar", &EnemyGroupHealthController::healthBar)
        .Field("afterHealthBar", &EnemyGroupHealthController::afterHealthBar);
}

void EnemyGroupHealthController::Start() {
    bar_.healthText = healthText;
    bar_.healthBar = healthBar;
    bar_.afterHealthBar = afterHealthBar;
    bar_.Begin(healthAmount, *this);
    myCollider = Get<engine::Collider>();
    enemyGroupController = Get<EnemyGroupController>();
}

void EnemyGroupHealthController::TakeDamage(float damage) {
    healthAmount -= damage;
    bar_.Show(healthAmount, *this);
    if (healthAmount > 0.0f || dead_) return;
    dead_ = true;
    // One encounter event per member that registered: an inactive member never did (the content
    // check keeps them out of groups), and one that already fell on its own has told the level.
    const engine::Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i).GetSceneObject();
        EnemyController* member = child.Get<EnemyController>();
        if (!member || !member->GetEnemyStatus()) continue;
        member->Death();
        if (child.ActiveSelf() && GameC::Instance) GameC::Instance->EnemiesGame(false);
    }
    bar_.Hide();
    if (enemyGroupController) enemyGroupController->Death();
}
