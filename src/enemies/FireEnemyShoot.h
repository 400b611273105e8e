// FireEnemyShoot: the fire shooter. Ordinary: the first shot 5.5 s after its encounter starts,
// then one every 4.5 s. Titan: charges its fire ball from 3 s on (growing to 1.5 over 7 s) and
// throws it at 11 s.
#pragma once

#include "enemies/EnemyShooter.h"

class FireEnemyShoot : public EnemyShooter {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    engine::Routine Shooting() override;
    engine::Routine ShootingTitan() override;

private:
    engine::Ref<engine::SceneObject> titanFireBall;
};
