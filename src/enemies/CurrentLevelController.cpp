// CurrentLevelController: counts the level's targets and declares the win.
#include "enemies/CurrentLevelController.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameC.h"

// Keeps a running count fed by GameC's OnEnemiesGame event: true adds a target, false takes one
// away, and a count at or below zero ends the level as won.
void CurrentLevelController::RegisterType(engine::TypeRegistry& r) {
    r.Component<CurrentLevelController>("CurrentLevelController");
}

void CurrentLevelController::Start() {
    if (GameC::Instance && !subscribed_) {
        GameC::Instance->OnEnemiesGame.Add(this, &CurrentLevelController::EnemiesGame);
        subscribed_ = true;
    }
}

void CurrentLevelController::OnRemove() {
    if (subscribed_ && GameC::Instance)
        GameC::Instance->OnEnemiesGame.Remove(this, &CurrentLevelController::EnemiesGame);
    subscribed_ = false;
}

void CurrentLevelController::EnemiesGame(bool status) {
    enemiesCount += status ? 1 : -1;
    // With three targets counted, the third false takes the count to 0 and reports the win.
    if (enemiesCount <= 0 && GameC::Instance) GameC::Instance->LevelEnd(true);
}
