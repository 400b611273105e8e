// ConeTwistJoint: registration and range checks.
#include "engine/physics/ConeTwistJoint.h"

#include <glm/glm.hpp>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Registers the joint's content fields, the inherited ones beside its own three spans, and checks
// the axis and spans. The checks are independent, so one joint can collect up to four errors.
void ConeTwistJoint::RegisterType(TypeRegistry& r) {
    r.Component<ConeTwistJoint>("ConeTwistJoint")
        .Field("connectedBody", &ConeTwistJoint::connectedBody)
        .Field("anchor", &ConeTwistJoint::anchor)
        .Field("axis", &ConeTwistJoint::axis)
        .Field("enableCollision", &ConeTwistJoint::enableCollision)
        .Field("swingSpan1", &ConeTwistJoint::swingSpan1)
        .Field("swingSpan2", &ConeTwistJoint::swingSpan2)
        .Field("twistSpan", &ConeTwistJoint::twistSpan)
        .Validate([](const ConeTwistJoint& j, FieldErrors& e) {
            // The axis needn't have unit length: (0, 0, 5) passes, while (0, 0, 0) has length 0
            // and is refused.
            if (glm::length(j.axis) < 1e-6f) e.Add("axis", "must not be zero");
            // Both ends are allowed: 0 and 180 pass, 180.5 adds an error.
            if (j.swingSpan1 < 0 || j.swingSpan1 > 180) e.Add("swingSpan1", "must be 0 to 180 degrees");
            if (j.swingSpan2 < 0 || j.swingSpan2 > 180) e.Add("swingSpan2", "must be 0 to 180 degrees");
            if (j.twistSpan < 0 || j.twistSpan > 180) e.Add("twistSpan", "must be 0 to 180 degrees");
        });
}

}  // namespace engine
