// SphereCollider: its field and its shape.
#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// Exposes the radius to content on top of Collider's fields, and describes the sphere to physics.
void SphereCollider::RegisterType(TypeRegistry& r) {
    r.Component<SphereCollider, Collider>("SphereCollider")
        .Field("radius", &SphereCollider::radius_)
        .Validate([](const SphereCollider& c, FieldErrors& e) { CheckNotNegative(e, "radius", c.radius_); });
}

void SphereCollider::SetRadius(float radius) {
    SetShapeValue(radius_, radius);
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s = ShapeOfKind(ColliderShape::Kind::Sphere);
    // The radius is passed on as set; no scale is applied to it here.
    s.radius = radius_;
    return s;
}

}  // namespace engine
