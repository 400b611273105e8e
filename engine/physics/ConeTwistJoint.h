// ConeTwistJoint: a ball and socket. The joint object's `axis` may swing away from where it
// stood by up to `swingSpan1` and `swingSpan2` degrees (the cone, about the two directions
// across the axis) and twist about it by up to `twistSpan` degrees either way.
//   { "type": "ConeTwistJoint", "connectedBody": "..", "anchor": [0, 0.4, 0], "axis": [0, 1, 0],
//     "swingSpan1": 40, "swingSpan2": 40, "twistSpan": 20 }
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint : public Joint {
public:
    static void RegisterType(TypeRegistry& registry);
    Kind JointKind() const override { return Kind::ConeTwist; }

    float swingSpan1 = 45.0f;
    float swingSpan2 = 45.0f;
    float twistSpan = 30.0f;
};

}  // namespace engine
