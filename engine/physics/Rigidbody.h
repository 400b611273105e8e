// Rigidbody: makes its object, and the colliders on it and below it that have no body of their
// own, one rigid body.
//
// A kinematic body follows its transform (move the transform, physics follows, contacts are
// reported, dynamic bodies are pushed). A dynamic body is simulated: gravity, forces and contacts
// move it, and its pose is written back to its transform after each physics phase; moving its
// transform by hand places it there, keeping its velocity. Settings changed at run time (the
// kinematic switch of a rag-doll, the mass, gravity) take effect in the next physics phase.
// A dynamic body that falls out of the world is taken out of the simulation with a warning.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Space.h"

namespace engine {

class PhysicsWorld;
class TypeRegistry;

// How AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, over one physics step (divided by the mass)
    Impulse,         // newton-seconds, at once (divided by the mass)
    Acceleration,    // metres per second squared, over one physics step
    VelocityChange,  // metres per second, at once
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    static void RegisterType(TypeRegistry& registry);

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    // Kilograms; a dynamic body needs a positive mass.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // World-space velocities (metres per second, radians per second). A kinematic body reports
    // the velocity of its last move; setting it has no effect on a kinematic body.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // Forces are gathered and applied in the next physics step; a kinematic body ignores them.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // The force in the body's own axes (turned by its rotation now).
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // False while the body is not simulated: disabled, inactive, or out of the world.
    bool IsSimulated() const;
    bool IsSleeping() const;
    void WakeUp();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    friend class BulletWorld;

    void SettingsChanged();
    void ClearPendingForces();

    bool isKinematic_ = false;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    uint32_t settingsVersion_ = 1;

    // Gathered until the next step (world space).
    Vec3 pendingForce_{0.0f};
    Vec3 pendingAcceleration_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
    bool hasPendingForces_ = false;
    // Velocities set while the body was not in the simulation, applied when it joins.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    bool velocitySet_ = false;

    PhysicsWorld* physics_ = nullptr;
    uint32_t slot_ = 0;
};

}  // namespace engine
