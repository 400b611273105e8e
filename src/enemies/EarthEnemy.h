// EarthEnemy: starts with its own "Start Game" at once; countered by earth.
#pragma once

#include "enemies/EnemyController.h"

class EarthEnemy : public EnemyController {
public:
    void Start() override;
    void GameStart() override;

    Kind CounterKind() const override { return Kind::earthEnemy; }

    static void RegisterType(engine::TypeRegistry& registry);
};
