// Joint: holds the rigid body on its own object to another body (`connectedBody`), for
// rag-dolls. The base of ConeTwistJoint (a ball and socket with cone and twist limits) and
// HingeJoint (one axis with an angle range).
//
// - The joint meets its bodies where they stand when it first takes hold: `anchor` is a point
//   in the joint object's local space, `axis` a direction in the same space (the limb's length
//   for a cone, the hinge's turning axis for a hinge).
// - It holds while its component is enabled and both bodies are simulated and at least one of
//   them is dynamic; it lets go at once when either body leaves physics (switched off, removed,
//   made over) and takes hold again, with the same frames, when both are back.
// - The two bodies do not collide with each other unless `enableCollision` is set, and neither
//   do any two bodies held together by such joints through others (the parts of one skeleton):
//   no push and no contact callbacks between them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Space.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class TypeRegistry;

class Joint : public Component {
public:
    enum class Kind { ConeTwist, Hinge };

    ~Joint() override;

    virtual Kind JointKind() const = 0;
    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    // Whether the joint holds its bodies now (as of the last physics sync).
    bool IsHolding() const;

    void OnActivate() override;
    void OnDeactivate() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};
    Vec3 axis{0.0f, 1.0f, 0.0f};
    bool enableCollision = false;

private:
    friend class JointSet;
    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
