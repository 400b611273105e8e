// EarthEnemy: registration and the start trigger.
#include "enemies/EarthEnemy.h"

#include "engine/data/TypeRegistry.h"

// Extends the base enemy's start by setting the "Start Game" trigger directly, without waiting for
// the base class's sphere cast.
void EarthEnemy::RegisterType(engine::TypeRegistry& r) {
    r.Component<EarthEnemy, EnemyController>("EarthEnemy");
}

void EarthEnemy::Start() {
    EnemyController::Start();
}

void EarthEnemy::GameStart() {
    EnemyController::GameStart();
    SetTrigger("Start Game");
}
