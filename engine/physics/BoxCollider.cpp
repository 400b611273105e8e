// BoxCollider: its field and its shape.
#include "engine/physics/BoxCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// Takes a box's size from content or SetSize and hands it on unscaled through Shape(), which
// BulletWorld reads in a full collider sync, applying the object's scale there.
void BoxCollider::RegisterType(TypeRegistry& r) {
    r.Component<BoxCollider, Collider>("BoxCollider")
        .Field("size", &BoxCollider::size_)
        .Validate([](const BoxCollider& c, FieldErrors& e) { CheckNotNegative(e, "size", c.size_); });
}

void BoxCollider::SetSize(const Vec3& size) {
    SetShapeValue(size_, size);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s = ShapeOfKind(ColliderShape::Kind::Box);
    s.size = size_;
    return s;
}

}  // namespace engine
