// EarthEnemyTitan: the descent.
#include "enemies/EarthEnemyTitan.h"

#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

// Runs the earth enemy's start and then launches a tween of the height alone, which leaves the
// horizontal movement to the walking code.
void EarthEnemyTitan::RegisterType(engine::TypeRegistry& r) {
    r.Component<EarthEnemyTitan, EarthEnemy>("EarthEnemyTitan")
        .Field("descentHeight", &EarthEnemyTitan::descentHeight);
}

void EarthEnemyTitan::Start() {
    EarthEnemy::Start();
}

void EarthEnemyTitan::GameStart() {
    EarthEnemy::GameStart();
    engine::Tween::MoveY(GetTransform(), descentHeight, kDescentSeconds);
}
