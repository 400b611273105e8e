// GroundCollider: an endless plane through the collider's centre, facing its object's up. It is
// always static, even under a Rigidbody (an endless plane cannot move). Everything below it
// counts as inside it, so nothing slips through. Use it as the floor of a level, or as a trigger
// below it that catches whatever falls off.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class GroundCollider : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    ColliderShape Shape() const override;
};

}  // namespace engine
