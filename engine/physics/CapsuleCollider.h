// CapsuleCollider: a capsule along one local axis. `height` is measured end to end, caps
// included (a height below twice the radius gives a sphere). The axis takes the scale along it;
// the radius the larger of the other two.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    static void RegisterType(TypeRegistry& registry);

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleAxis Axis() const { return axis_; }
    void SetAxis(CapsuleAxis axis);

    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace engine
