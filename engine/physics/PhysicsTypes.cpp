// PhysicsTypes: registers the physics area's component types and enumerations for content files.
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Fills two registries: the enumerators' names go to EnumRegistry through its static call, the
// component types to `r` through each class's own RegisterType. The order of the component calls
// matters, because a shape builds on what Collider has registered by then.
void RegisterPhysicsTypes(TypeRegistry& r) {
    EnumRegistry::Register<CapsuleAxis>(
        "CapsuleAxis", {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
    // These strings are the names content uses, apart from the C++ ones: an enumerator added to
    // ForceMode also needs an entry here before content can name it.
    EnumRegistry::Register<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                    {"Impulse", ForceMode::Impulse},
                                                    {"Acceleration", ForceMode::Acceleration},
                                                    {"VelocityChange", ForceMode::VelocityChange}});
    Collider::RegisterType(r);  // the base first: the shapes inherit its fields
    BoxCollider::RegisterType(r);
    SphereCollider::RegisterType(r);
    CapsuleCollider::RegisterType(r);
    GroundCollider::RegisterType(r);
    Rigidbody::RegisterType(r);
    ConeTwistJoint::RegisterType(r);
    HingeJoint::RegisterType(r);
}

}  // namespace engine
