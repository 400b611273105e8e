// WallHealthController: the wall's fall.
#include "enemies/WallHealthController.h"

#include "combat/CombatEvents.h"
#include "engine/core/World.h"
#include "game/GameC.h"

// Registers the wall's health with the shared fields and, when it runs out, tells listeners and
// the level before the wall is destroyed.
void WallHealthController::RegisterType(engine::TypeRegistry& r) {
    RegisterHealth<WallHealthController>(r, "WallHealthController");
}

void WallHealthController::Fall() {
    CombatEvents::OnWallFell.Raise();
    if (GameC::Instance) GameC::Instance->EnemiesGame(false);
    HideBar();
    engine::Destroy(&GetSceneObject());
}
