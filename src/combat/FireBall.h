// FireBall: the fire projectile grows in to full size while its projectile waits to fly.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class FireBall : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.5f;

    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);
};
