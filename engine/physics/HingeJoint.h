// HingeJoint: one turning axis (`axis`, through `anchor`), with the turn kept between
// `lowerLimit` and `upperLimit` degrees from where the bodies stood (an elbow, a knee).
//   { "type": "HingeJoint", "connectedBody": "..", "anchor": [0, 0.3, 0], "axis": [1, 0, 0],
//     "lowerLimit": -10, "upperLimit": 120 }
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    HingeJoint() { axis = Vec3(1.0f, 0.0f, 0.0f); }
    static void RegisterType(TypeRegistry& registry);
    Kind JointKind() const override { return Kind::Hinge; }

    float lowerLimit = -45.0f;
    float upperLimit = 45.0f;
};

}  // namespace engine
