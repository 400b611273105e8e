// EarthEnemyTitan: the earth enemy's titan. When its encounter starts it moves, over 4 s, to a
// fixed world height (`descentHeight`, the level's ground for the titan) while it walks.
#pragma once

#include "enemies/EarthEnemy.h"

class EarthEnemyTitan : public EarthEnemy {
public:
    static constexpr float kDescentSeconds = 4.0f;

    void Start() override;
    void GameStart() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    float descentHeight = -20.28f;
};
