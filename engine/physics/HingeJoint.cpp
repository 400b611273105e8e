// HingeJoint: registration and range checks.
#include "engine/physics/HingeJoint.h"

#include <glm/glm.hpp>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Registers the fields shared with Joint beside the hinge's own two limits, and attaches a check
// that reports each bad value under a field's name.
void HingeJoint::RegisterType(TypeRegistry& r) {
    r.Component<HingeJoint>("HingeJoint")
        .Field("connectedBody", &HingeJoint::connectedBody)
        .Field("anchor", &HingeJoint::anchor)
        .Field("axis", &HingeJoint::axis)
        .Field("enableCollision", &HingeJoint::enableCollision)
        .Field("lowerLimit", &HingeJoint::lowerLimit)
        .Field("upperLimit", &HingeJoint::upperLimit)
        .Validate([](const HingeJoint& j, FieldErrors& e) {
            // JointSet::Sync normalizes the axis to build the joint's frames, and a zero vector
            // has no direction.
            if (glm::length(j.axis) < 1e-6f) e.Add("axis", "must not be zero");
            if (j.lowerLimit < -180 || j.lowerLimit > 180) e.Add("lowerLimit", "must be -180 to 180 degrees");
            if (j.upperLimit < -180 || j.upperLimit > 180) e.Add("upperLimit", "must be -180 to 180 degrees");
            // Equal limits pass: 30 and 30 is accepted, 30 and 20 is reported on upperLimit.
            if (j.lowerLimit > j.upperLimit) e.Add("upperLimit", "must not be below lowerLimit");
        });
}

}  // namespace engine
