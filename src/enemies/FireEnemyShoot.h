// FireEnemyShoot: the fire shooter. Ordinary: the first shot 5.5 s after its encounter starts,
// then one every 4.5 s. Titan: charges its fire ball from 3 s on (growing to 1.5 over 7 s) and
// throws it at 11 s.
#pragma once

#include "enemies/EnemyShooter.h"

class FireEnemyShoot : public EnemyShooter {
public:
    static constexpr Rhythm kRhythm{.kind = Kind::fireShooter,
                                    .startSeconds = 1.0,
                                    .afterResetSeconds = 2.0,
                                    .aimSeconds = 2.5,
                                    .reloadSeconds = 2.0,
                                    .titanScale = 1.5f};

    FireEnemyShoot() : EnemyShooter(kRhythm) {}

    static void RegisterType(engine::TypeRegistry& registry);
};
