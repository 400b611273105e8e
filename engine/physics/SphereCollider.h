// SphereCollider: a sphere around the collider's centre. Under a non-uniform scale the radius
// takes the largest of the three scale factors, so the sphere stays a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
