// CapsuleCollider: its fields and its shape.
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// Loads a capsule's radius, height and axis from content data and hands them to physics as a
// ColliderShape. The setters go through SetShapeValue, which also raises the shape version; a bare
// write to a field would skip that.
void CapsuleCollider::RegisterType(TypeRegistry& r) {
    r.Component<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("axis", &CapsuleCollider::axis_)
        .Validate([](const CapsuleCollider& c, FieldErrors& e) {
            CheckNotNegative(e, "radius", c.radius_);
            CheckNotNegative(e, "height", c.height_);
        });
}

void CapsuleCollider::SetRadius(float radius) {
    SetShapeValue(radius_, radius);
}

void CapsuleCollider::SetHeight(float height) {
    SetShapeValue(height_, height);
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    SetShapeValue(axis_, axis);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s = ShapeOfKind(ColliderShape::Kind::Capsule);
    s.radius = radius_;
    s.height = height_;
    // Relies on CapsuleAxis keeping the numbers ColliderShape::axis uses: Y, the default, becomes
    // 1.
    s.axis = static_cast<int>(axis_);
    return s;
}

}  // namespace engine
