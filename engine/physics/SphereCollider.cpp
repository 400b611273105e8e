// SphereCollider: its field and its shape. Depends on: Collider, data (TypeRegistry).
#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void SphereCollider::RegisterType(TypeRegistry& r) {
    r.Component<SphereCollider, Collider>("SphereCollider")
        .Field("radius", &SphereCollider::radius_)
        .Validate([](const SphereCollider& c, FieldErrors& e) {
            if (c.radius_ < 0) e.Add("radius", "must not be negative");
        });
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace engine
