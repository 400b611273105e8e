// CapsuleCollider: its fields and its shape. Depends on: Collider, data (TypeRegistry).
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void CapsuleCollider::RegisterType(TypeRegistry& r) {
    r.Component<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("axis", &CapsuleCollider::axis_)
        .Validate([](const CapsuleCollider& c, FieldErrors& e) {
            if (c.radius_ < 0) e.Add("radius", "must not be negative");
            if (c.height_ < 0) e.Add("height", "must not be negative");
        });
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    axis_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.axis = static_cast<int>(axis_);
    return s;
}

}  // namespace engine
