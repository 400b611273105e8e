// PhysicsWorld: the physics phase (sync, fixed steps, write-back, one contact batch) and the
// module's face for queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world)
    : WorldModule(world),
      bullet_(std::make_unique<BulletWorld>()),
      contacts_(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    World* world = RunningWorld("PhysicsWorld::Current");
    if (!world || world->IsTearingDown()) return nullptr;
    return &world->GetModule<PhysicsWorld>();
}

void PhysicsWorld::OnPhysics(double scaledDelta) {
    bullet_->Sync();  // joins, re-parenting, changed shapes and settings, moved transforms

    accumulator_ += std::max(scaledDelta, 0.0);
    // The small allowance keeps a delta of exactly one step from rounding down to none.
    int steps = static_cast<int>(std::floor(accumulator_ / kFixedStep + 1e-6));
    if (steps > kMaxSubsteps) {
        steps = kMaxSubsteps;  // a slow frame drops time rather than snowballing
        accumulator_ = steps * kFixedStep;
    }
    accumulator_ = std::max(accumulator_ - steps * kFixedStep, 0.0);
    lastSubsteps_ = steps;

    contacts_->BeginPhase();
    if (steps == 0) {
        bullet_->Detect(*contacts_);
    } else {
        for (int i = 0; i < steps; ++i) bullet_->Step(i, steps, static_cast<float>(kFixedStep), *contacts_);
        bullet_->WriteBack();
    }
    contacts_->EndPhase(*bullet_);
}

Vec3 PhysicsWorld::Gravity() const {
    return bullet_->Gravity();
}
void PhysicsWorld::SetGravity(const Vec3& gravity) {
    bullet_->SetGravity(gravity);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) {
    return bullet_->Raycast(origin, direction, maxDistance, hit);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              RaycastHit& hit) {
    return bullet_->SphereCast(origin, radius, direction, maxDistance, hit);
}

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                   bool includeTriggers) {
    return bullet_->OverlapSphere(center, radius, out, includeTriggers);
}

size_t PhysicsWorld::ContactCount() const {
    return contacts_->PairCount();
}
size_t PhysicsWorld::ColliderCount() const {
    return bullet_->JoinedColliderCount();
}
size_t PhysicsWorld::BodyCount() const {
    return bullet_->JoinedBodyCount();
}

}  // namespace engine
