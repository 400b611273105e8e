// Physics: the queries of the current world's PhysicsWorld.
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Each call looks up the current world's PhysicsWorld afresh and forwards to it, so nothing is
// kept here between calls. With no world running, or one being torn down, casts return false and
// leave `hit` alone, overlaps come back empty and a new gravity is dropped.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p && p->Raycast(origin, direction, maxDistance, hit);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance) {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p && p->SphereCast(origin, radius, direction, maxDistance, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, bool includeTriggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, includeTriggers);
    return out;
}

size_t Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                              bool includeTriggers) {
    // Cleared before the lookup, so that without a world the caller gets an empty list to go with
    // the count of 0.
    out.clear();
    PhysicsWorld* p = PhysicsWorld::Current();
    return p ? p->OverlapSphere(center, radius, out, includeTriggers) : 0;
}

Vec3 Physics::Gravity() {
    PhysicsWorld* p = PhysicsWorld::Current();
    return p ? p->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* p = PhysicsWorld::Current()) p->SetGravity(gravity);
}

}  // namespace engine
