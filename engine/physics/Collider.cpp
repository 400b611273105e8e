// Collider: joining and leaving physics, and the fields every collider type shares.
#include "engine/physics/Collider.h"

#include <typeinfo>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Ties a collider's life to a physics world through physics_, which is null while it holds no
// slot. Activation joins, deactivation leaves, and destruction releases the collider; setters
// notify the world only if there is one.
Collider::~Collider() {
    if (physics_) physics_->Bullet().ReleaseCollider(*this);
}

void Collider::RegisterType(TypeRegistry& r) {
    r.Component<Collider>("Collider")
        .Field("center", &Collider::center_)
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("enabled", &Collider::enabledInContent_)
        .Validate([](const Collider& c, FieldErrors& e) {
            // typeid gives the dynamic type here, so a CapsuleCollider passes and only a bare
            // Collider is refused.
            if (typeid(c) == typeid(Collider))
                e.Add("",
                      "Collider has no shape; use BoxCollider, SphereCollider, CapsuleCollider or "
                      "GroundCollider");
        });
}

void Collider::CheckNotNegative(FieldErrors& e, const char* field, float value) {
    if (value < 0) e.Add(field, "must not be negative");
}

void Collider::CheckNotNegative(FieldErrors& e, const char* field, const Vec3& value) {
    if (value.x < 0 || value.y < 0 || value.z < 0) e.Add(field, "must not be negative");
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();  // physics places it anew
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    // The shape version stays as it is, since the trigger flag is no part of ColliderShape.
    if (physics_) physics_->Bullet().SomethingChanged();
}

void Collider::ShapeChanged() {
    // Counts even without a world, and also when a setter stores an equal value.
    ++shapeVersion_;
    if (physics_) physics_->Bullet().SomethingChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return physics_ ? physics_->Bullet().AttachedBody(*this) : nullptr;
}

void Collider::OnCreate() {
    if (!enabledInContent_) SetEnabled(false);
}

void Collider::OnActivate() {
    // A world that already holds this collider's slot wins over the current one, so the collider
    // isn't joined to a second world.
    PhysicsWorld* physics = physics_ ? physics_ : PhysicsWorld::Current();
    if (physics) physics->Bullet().JoinCollider(*this, *physics);
}

void Collider::OnDeactivate() {
    if (physics_) physics_->Bullet().LeaveCollider(*this);
}

}  // namespace engine
