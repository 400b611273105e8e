// IceEnemyShoot: the ice shooter. Ordinary: the first shot 3.5 s after its encounter starts,
// then one every 3.5 s. Titan: charges its ice spikes from 3 s on (growing to 1 over 7 s) and
// throws them at 11 s.
#pragma once

#include "enemies/EnemyShooter.h"

class IceEnemyShoot : public EnemyShooter {
public:
    static constexpr Rhythm kRhythm{.kind = Kind::iceShooter,
                                    .startSeconds = 2.0,
                                    .afterResetSeconds = 0.0,
                                    .aimSeconds = 1.5,
                                    .reloadSeconds = 2.0,
                                    .titanScale = 1.0f};

    IceEnemyShoot() : EnemyShooter(kRhythm) {}

    static void RegisterType(engine::TypeRegistry& registry);
};
