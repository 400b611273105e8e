// EnemyHealthController: the enemy's death when its health runs out.
#include "enemies/EnemyHealthController.h"

#include "enemies/EnemyController.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"

// When health runs out, Fall sends the enemy into its death and then reports one target fewer to
// GameC, balancing the EnemiesGame(true) that the enemy sent in its Start.
void EnemyHealthController::RegisterType(engine::TypeRegistry& r) {
    RegisterHealth<EnemyHealthController>(r, "EnemyHealthController");
}

void EnemyHealthController::Start() {
    TargetHealth::Start();
    myCollider = Get<engine::Collider>();
    enemyController = Get<EnemyController>();
}

void EnemyHealthController::Fall() {
    if (enemyController) enemyController->Death();
    if (GameC::Instance) GameC::Instance->EnemiesGame(false);
    HideBar();
}
