// LaunchController: the casting permission and its level-end handler.
#include "player/LaunchController.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameC.h"

void LaunchController::RegisterType(engine::TypeRegistry& r) {
    r.Component<LaunchController>("LaunchController");
}

void LaunchController::SetShootAbility(bool status) {
    canShoot = status;
}

void LaunchController::Start() {
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Add(this, &LaunchController::LevelEnd);
}

void LaunchController::OnDestroy() {
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Remove(this, &LaunchController::LevelEnd);
}

void LaunchController::LevelEnd(bool) {
    canShoot = false;
}
