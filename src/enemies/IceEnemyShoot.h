// IceEnemyShoot: the ice shooter. Ordinary: the first shot 3.5 s after its encounter starts,
// then one every 3.5 s. Titan: charges its ice spikes from 3 s on (growing to 1 over 7 s) and
// throws them at 11 s.
#pragma once

#include "enemies/EnemyShooter.h"

class IceEnemyShoot : public EnemyShooter {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    engine::Routine Shooting() override;
    engine::Routine ShootingTitan() override;

private:
    engine::Ref<engine::SceneObject> titanIceSpikes;
};
