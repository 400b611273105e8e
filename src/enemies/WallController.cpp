// WallController: registration, hits of any element, the target marker.
#include "enemies/WallController.h"

#include "combat/CombatEvents.h"
#include "combat/CounterRule.h"
#include "enemies/WallHealthController.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"

// Reports a wall to the level in Start and turns touches by the player's elements into fixed
// damage on the health component of the same object. Both physics callbacks go through Contact,
// which ignores touches until Start has found that component.
void WallController::RegisterType(engine::TypeRegistry& r) {
    r.Component<WallController>("WallController").Field("chooseCircle", &WallController::chooseCircle);
}

void WallController::Start() {
    if (GameC::Instance) GameC::Instance->EnemiesGame(true);
    wallHealthController = Get<WallHealthController>();
}

void WallController::OnOverlapBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}
void WallController::OnContactBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}

void WallController::Contact(engine::SceneObject& other) {
    if (!gameStatus) return;
    if (!CounterRule::ElementOf(other) || !wallHealthController) return;
    // Raised before the damage, so that on the last hit listeners hear of the hit before they hear
    // of the fall.
    CombatEvents::OnTargetHit.Raise(*this, false);
    wallHealthController->TakeDamage(kHitDamage);
}

void WallController::ChosenSet(bool status) {
    chosen_ = status;
    if (chooseCircle) chooseCircle->SetActive(status);
}
