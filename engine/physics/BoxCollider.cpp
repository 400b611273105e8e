// BoxCollider: its field and its shape. Depends on: Collider, data (TypeRegistry).
#include "engine/physics/BoxCollider.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void BoxCollider::RegisterType(TypeRegistry& r) {
    r.Component<BoxCollider, Collider>("BoxCollider")
        .Field("size", &BoxCollider::size_)
        .Validate([](const BoxCollider& c, FieldErrors& e) {
            if (c.size_.x < 0 || c.size_.y < 0 || c.size_.z < 0) e.Add("size", "must not be negative");
        });
}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace engine
