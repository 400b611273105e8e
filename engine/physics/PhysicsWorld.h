// PhysicsWorld: the physics of one world, run in the physics phase of each frame.
//
// One phase: the scaled delta is added to an accumulator and run in fixed steps of 1/60 s (at
// most kMaxSubsteps a frame; time beyond that is dropped so that a slow frame cannot snowball).
// Before stepping, colliders and bodies are brought in line with the scene (joins, re-parenting,
// shape and setting changes, moved transforms); kinematic bodies move to their transforms in
// even slices over the steps, so that a fast mover is seen all along its way; dynamic bodies are
// simulated and written back to their transforms, parents before children. A phase without a
// step still places kinematic and static colliders and looks for contacts.
//
// Contacts: every touching pair of colliders that take part in physics, except two colliders of
// one body, two static colliders and two parts of one skeleton (bodies held together by joints,
// see Joint.h), kinematic ones included. A pair with a trigger in it gives
// OnOverlapBegin/Exit, any other pair OnContactBegin/Exit. The pairs touching in any step of
// the phase are compared with those of the phase before, once, and the differences delivered as
// one batch: exits first, then enters, each in the creation order of the colliders; in a pair,
// the older collider hears first. Enter comes once when a pair starts touching; exit when it
// stops while both colliders still exist (disabling or deactivating one ends the pair; removing
// one drops it without an exit). Within the batch a side receives its callback only while its
// own collider is enabled and not marked for removal and its object is active and not marked
// for removal; the other side's state does not matter.
//
// Game code uses the queries through Physics (Physics.h). Bullet stays behind BulletWorld.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/math/Space.h"
#include "engine/physics/Physics.h"

namespace engine {

class BulletWorld;
class ContactTracker;
class Collider;
class Rigidbody;

class PhysicsWorld : public WorldModule {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    // Enough for the longest frame the clock lets through (1/3 s).
    static constexpr int kMaxSubsteps = 20;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The module of the current world (made on first use); nullptr while the world is being torn
    // down, and nullptr with a log line saying so when no world is running.
    static PhysicsWorld* Current();

    void OnPhysics(double scaledDelta) override;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // See Physics.h.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    RaycastHit& hit);
    size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, bool includeTriggers);

    // Diagnostics for tests and benchmarks.
    size_t ContactCount() const;  // touching pairs after the last phase
    int LastSubstepCount() const { return lastSubsteps_; }
    size_t ColliderCount() const;  // colliders taking part now
    size_t BodyCount() const;      // bodies taking part now

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    BulletWorld& Bullet() { return *bullet_; }

    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<ContactTracker> contacts_;
    double accumulator_ = 0.0;
    int lastSubsteps_ = 0;
};

}  // namespace engine
