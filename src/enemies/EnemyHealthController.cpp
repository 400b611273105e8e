// EnemyHealthController: the bars, the label and the decision that the enemy has died.
#include "enemies/EnemyHealthController.h"

#include "audio/GameSounds.h"
#include "enemies/EnemyController.h"
#include "engine/core/Format.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/BillboardBar.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/GameC.h"

void EnemyHealthController::RegisterType(engine::TypeRegistry& r) {
    r.Component<EnemyHealthController>("EnemyHealthController")
        .Field("healthBar", &EnemyHealthController::healthBar)
        .Field("afterHealthBar", &EnemyHealthController::afterHealthBar);
}

void EnemyHealthController::Start() {
    healthSequence = engine::Tween::NewSequence();
    afterHealthSequence = engine::Tween::NewSequence();
    myCollider = GetComponent<engine::Collider>();
    enemyController = GetComponent<EnemyController>();
    if (healthBar) healthBar->SetValue(healthAmount);
    healthText = engine::Format("{0}", healthAmount);
}

void EnemyHealthController::Update() {
    // The bar is hidden until the first hit; a hidden bar need not turn.
    if (!healthBar || !healthBar->GetSceneObject().ActiveInHierarchy()) return;
    if (const engine::Camera* cam = engine::Camera::Main())
        healthBar->GetTransform().LookAt(cam->GetTransform().Position());
}

// A tween of a bar's value, stopped with the bar.
static engine::Tween BarTween(engine::BillboardBar& bar, float to, float seconds) {
    engine::BillboardBar* b = &bar;
    return engine::Tween::To([b] { return b->Value(); }, [b](float v) { b->SetValue(v); }, to, seconds)
        .SetTarget(bar);
}

void EnemyHealthController::TakeDamage(float damage) {
    GameSounds::EnemyHit();
    if (healthBar && !healthBar->GetSceneObject().ActiveSelf()) healthBar->GetSceneObject().SetActive(true);
    afterHealthSequence.Kill();
    healthAmount -= damage;
    // A new hit replaces the running bar animations: each runs from where its bar stands now.
    if (afterHealthBar) {
        afterHealthSequence = engine::Tween::NewSequence();
        afterHealthSequence.Append(BarTween(*afterHealthBar, healthAmount, kTrailSeconds)).SetTarget(*this);
    }
    healthSequence.Kill();
    if (healthBar) {
        healthSequence = engine::Tween::NewSequence();
        healthSequence.Append(BarTween(*healthBar, healthAmount, kBarSeconds)).SetTarget(*this);
    }
    healthText = engine::Format("{0}", healthAmount);
    if (healthAmount > 0.0f || dead_) return;
    dead_ = true;
    if (enemyController) enemyController->Death();
    if (GameC::Instance) GameC::Instance->EnemiesGame(false);
    if (healthBar) healthBar->GetSceneObject().SetActive(false);
}
