// TitanIceSpikes: the ice titan's spikes. They look at the player and fly forward.
#pragma once

#include "enemies/TitanProjectile.h"

class TitanIceSpikes : public TitanProjectile {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Aim(const engine::Vec3& playerPosition) override;
    engine::Vec3 FlightDirection() const override { return engine::kForward; }
};
