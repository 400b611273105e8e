// EnemyGroupHealthController: the death of the whole group.
#include "enemies/EnemyGroupHealthController.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"

void EnemyGroupHealthController::RegisterType(engine::TypeRegistry& r) {
    RegisterHealth<EnemyGroupHealthController>(r, "EnemyGroupHealthController");
}

void EnemyGroupHealthController::Start() {
    TargetHealth::Start();
    myCollider = Get<engine::Collider>();
    enemyGroupController = Get<EnemyGroupController>();
}

void EnemyGroupHealthController::Fall() {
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
    HideBar();
    if (enemyGroupController) enemyGroupController->Death();
}
