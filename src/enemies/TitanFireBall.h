// TitanFireBall: the fire titan's ball. It turns half about its own vertical axis after aiming,
// so that its backward direction points at the player, and flies backward.
#pragma once

#include "enemies/TitanProjectile.h"

class TitanFireBall : public TitanProjectile {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Aim(const engine::Vec3& playerPosition) override;
    engine::Vec3 FlightDirection() const override { return -engine::kForward; }
};
