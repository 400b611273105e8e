// Rigidbody: settings, forces, and joining and leaving physics.
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Holds a body's settings and hands the simulation itself to BulletWorld, reached through
// `physics_`. While that pointer is null, velocities are stored in the component and the state
// queries answer false; once it is set, velocity calls go straight through. Setting changes raise
// a version and notify BulletWorld, and forces are summed here until a step takes them. Activation
// joins the body, deactivation makes it leave, and destruction releases it.
Rigidbody::~Rigidbody() {
    if (physics_) physics_->Bullet().ReleaseBody(*this);
}

void Rigidbody::RegisterType(TypeRegistry& r) {
    r.Component<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("mass", &Rigidbody::mass_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Validate([](const Rigidbody& b, FieldErrors& e) {
            // A mass of 0 passes on a kinematic body only; a negative one is refused on both
            // kinds.
            if (b.mass_ < 0)
                e.Add("mass", "must not be negative");
            else if (b.mass_ == 0 && !b.isKinematic_)
                e.Add("mass", "must be positive on a dynamic body (isKinematic is false)");
        });
}

void Rigidbody::SettingsChanged() {
    // Raised even without a world, so a change made before joining still counts.
    ++settingsVersion_;
    if (physics_) physics_->Bullet().SomethingChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == isKinematic_) return;
    isKinematic_ = isKinematic;
    SettingsChanged();
}

void Rigidbody::SetMass(float mass) {
    if (mass == mass_) return;
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // The warning does not stop the call: the mass is stored as given, and Mass() returns it.
    if (!(mass > 0.0f))
        Log::Warning("Rigidbody.SetMass: " + std::to_string(mass) +
                         " cannot be simulated; a dynamic body uses a tiny positive mass instead",
                     this);
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    SettingsChanged();
}

Vec3 Rigidbody::Velocity() const {
    return physics_ ? physics_->Bullet().Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (physics_) {
        physics_->Bullet().SetVelocity(*this, velocity);
        return;
    }
    velocity_ = velocity;
    // One flag serves both velocities: setting just one of them marks the pair as set, with the
    // other at its stored value, zero by default.
    velocitySet_ = true;
}

Vec3 Rigidbody::AngularVelocity() const {
    return physics_ ? physics_->Bullet().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (physics_) {
        physics_->Bullet().SetAngularVelocity(*this, velocity);
        return;
    }
    angularVelocity_ = velocity;
    velocitySet_ = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Dropped rather than kept: a force added while kinematic does not show up after a switch to
    // dynamic.
    if (isKinematic_) return;
    switch (mode) {
        // One sum per mode, since each is scaled by mass and step time differently. Calls in the
        // same mode add up: two Force calls of 10 N along x leave 20 N pending.
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
    hasPendingForces_ = true;
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(GetTransform().Rotation() * force, mode);
}

void Rigidbody::ClearPendingForces() {
    // All four sums are cleared together with the flag, so that no force is applied again in a
    // later step.
    pendingForce_ = pendingAcceleration_ = pendingImpulse_ = pendingVelocityChange_ = Vec3(0.0f);
    hasPendingForces_ = false;
}

bool Rigidbody::IsSimulated() const {
    return physics_ && physics_->Bullet().IsSimulated(*this);
}

bool Rigidbody::IsSleeping() const {
    return physics_ && physics_->Bullet().IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (physics_) physics_->Bullet().WakeUp(*this);
}

void Rigidbody::OnActivate() {
    // A body that already has a world rejoins that one; otherwise it asks for the current world,
    // and without one it stays out of physics.
    PhysicsWorld* physics = physics_ ? physics_ : PhysicsWorld::Current();
    if (physics) physics->Bullet().JoinBody(*this, *physics);
}

void Rigidbody::OnDeactivate() {
    if (physics_) physics_->Bullet().LeaveBody(*this);
}

}  // namespace engine
