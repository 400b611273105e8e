// Collider: the base of every collision shape on a scene object (box, sphere, capsule, ground).
//
// A collider moves with the Rigidbody on its own object or its nearest ancestor; without one it is
// static. It takes part in physics while it is enabled and its object is active: it joins in
// OnActivate and leaves in OnDeactivate (which deactivation and removal also call). Its size follows
// the lossy scale of its object.
//
// Contacts (see PhysicsWorld.h for the rules) are delivered to every component of the collider's
// own object, in component order, with the other collider: OnOverlapBegin/Exit when either of
// the two is a trigger, else OnContactBegin/Exit. Components that are disabled still hear of
// contacts (so that one can switch itself on in response); components marked for removal do not.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Space.h"

namespace engine {

class FieldErrors;
class PhysicsWorld;
class Rigidbody;
class TypeRegistry;

// What a collider looks like before its object's scale is applied.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Plane };
    Kind kind = Kind::None;
    Vec3 size{1.0f};      // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 = X, 1 = Y, 2 = Z
};

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    static void RegisterType(TypeRegistry& registry);

    // The centre of the shape in the object's local space.
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);
    // A trigger reports overlaps but never pushes anything.
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The body this collider moves with, as of the last physics sync (nullptr: static).
    Rigidbody* AttachedRigidbody() const;

    // The shape in local units; each collider type says what it is.
    virtual ColliderShape Shape() const { return {}; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // What the box, sphere and capsule share. Setters store a value of the shape and have
    // physics rebuild it; validators refuse negative sizes; Shape starts from the kind.
    template <class T>
    void SetShapeValue(T& field, const T& value) {
        field = value;
        ShapeChanged();
    }
    static void CheckNotNegative(FieldErrors& errors, const char* field, float value);
    static void CheckNotNegative(FieldErrors& errors, const char* field, const Vec3& value);
    static ColliderShape ShapeOfKind(ColliderShape::Kind kind) {
        ColliderShape s;
        s.kind = kind;
        return s;
    }
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class BulletWorld;

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    bool enabledInContent_ = true;  // the "enabled" field of content files, applied in OnCreate
    uint32_t shapeVersion_ = 1;

    PhysicsWorld* physics_ = nullptr;  // set while the collider has a slot in a world's physics
    uint32_t slot_ = 0;
};

}  // namespace engine
