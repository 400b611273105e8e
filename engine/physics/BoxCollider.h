// BoxCollider: a box of `size` around the collider's centre, turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

    ColliderShape Shape() const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
