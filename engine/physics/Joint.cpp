// Joint: joining and leaving the world's joint set, and the shared fields.
#include "engine/physics/Joint.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
    if (physics_) physics_->Bullet().Joints().Remove(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody.Reset(body);
    if (physics_) {
        // Measured afresh against the new body.
        physics_->Bullet().Joints().Remove(*this);
        physics_->Bullet().Joints().Add(*this);
    }
}

bool Joint::IsHolding() const {
    return physics_ && physics_->Bullet().Joints().IsHolding(*this);
}

void Joint::OnActivate() {
    if (physics_) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    physics_ = world;
    world->Bullet().Joints().Add(*this);
}

void Joint::OnDeactivate() {
    if (!physics_) return;
    physics_->Bullet().Joints().Remove(*this);
    physics_ = nullptr;
}

}  // namespace engine
