// GroundCollider: an endless plane.
#include "engine/physics/GroundCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// Registers the collider under its base Collider with no fields of its own, and reports a plane as
// its shape.
void GroundCollider::RegisterType(TypeRegistry& r) {
    r.Component<GroundCollider, Collider>("GroundCollider");
}

ColliderShape GroundCollider::Shape() const {
    return ShapeOfKind(ColliderShape::Kind::Plane);
}

}  // namespace engine
