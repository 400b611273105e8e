// JointSet: taking hold and letting go of Bullet constraints as the bodies come and go.
#include "engine/physics/JointSet.h"

#include <cmath>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btTransform ToBtPose(const Vec3& p, const Quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// The shortest turn that carries `from` onto `to` (both unit length).
Quat TurnBetween(const Vec3& from, const Vec3& to) {
    const float d = glm::dot(from, to);
    if (d > 0.99999f) return IdentityQuat();
    if (d < -0.99999f) {
        Vec3 side = glm::cross(from, Vec3(0, 1, 0));
        if (glm::length(side) < 1e-4f) side = glm::cross(from, Vec3(1, 0, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
    }
    const Vec3 c = glm::cross(from, to);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Radians(float degrees) {
    return degrees * glm::pi<float>() / 180.0f;
}

}  // namespace

JointSet::~JointSet() {
    for (auto& e : entries_) Release(e);
}

void JointSet::Add(Joint& joint) {
    if (joint.slot_ >= 0) return;
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
        // Room for every entry to be freed, so that a removal (a rag-doll's end) never allocates.
        free_.reserve(entries_.capacity());
    }
    Entry& e = entries_[static_cast<size_t>(slot)];
    e.joint = &joint;
    e.framed = false;
    joint.slot_ = slot;
    dirty_ = true;
}

void JointSet::Remove(Joint& joint) {
    if (joint.slot_ < 0) return;
    Entry& e = entries_[static_cast<size_t>(joint.slot_)];
    Release(e);
    e.joint = nullptr;
    free_.push_back(joint.slot_);
    joint.slot_ = -1;
}

bool JointSet::IsHolding(const Joint& joint) const {
    return joint.slot_ >= 0 && entries_[static_cast<size_t>(joint.slot_)].constraint != nullptr;
}

size_t JointSet::HoldingCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.constraint ? 1 : 0;
    return n;
}

void JointSet::Release(Entry& e) {
    if (e.constraint) world_.removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.a = e.b = nullptr;
}

void JointSet::DropBody(const btRigidBody* body) {
    dirty_ = true;  // the body may come back, or come back different
    for (auto& e : entries_) {
        if (e.constraint && (e.a == body || e.b == body)) Release(e);
    }
}

void JointSet::Sync(BulletWorld& bullet) {
    dirty_ = false;
    for (auto& e : entries_) {
        if (!e.joint) continue;
        Joint& j = *e.joint;
        const Rigidbody* own = j.Get<Rigidbody>();
        const Rigidbody* other = j.ConnectedBody();
        btTransform offsetA, offsetB;
        btRigidBody* a = own ? bullet.SimulatedBody(*own, &offsetA) : nullptr;
        btRigidBody* b = other && other != own ? bullet.SimulatedBody(*other, &offsetB) : nullptr;
        const bool want = a && b && (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject());
        if (e.constraint && (!want || e.a != a || e.b != b)) Release(e);
        if (!want || e.constraint) continue;

        if (!e.framed) {
            // Where the bodies stand now is the joint's rest.
            const Transform& ta = own->GetTransform();
            const Transform& tb = other->GetTransform();
            const Transform& tj = j.GetTransform();
            const Vec3 axis = glm::normalize(j.axis);
            const Vec3 frameAxis = j.JointKind() == Joint::Kind::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
            const btTransform anchor = ToBtPose(tj.TransformPoint(j.anchor),
                                                glm::normalize(tj.Rotation() * TurnBetween(frameAxis, axis)));
            e.frameA = ToBtPose(ta.Position(), ta.Rotation()).inverse() * anchor;
            e.frameB = ToBtPose(tb.Position(), tb.Rotation()).inverse() * anchor;
            e.framed = true;
        }
        const btTransform fa = offsetA.inverse() * e.frameA;
        const btTransform fb = offsetB.inverse() * e.frameB;
        if (j.JointKind() == Joint::Kind::Hinge) {
            const auto& h = static_cast<const HingeJoint&>(j);
            auto hinge = std::make_unique<btHingeConstraint>(*a, *b, fa, fb, false);
            hinge->setLimit(Radians(h.lowerLimit), Radians(h.upperLimit));
            e.constraint = std::move(hinge);
        } else {
            const auto& c = static_cast<const ConeTwistJoint&>(j);
            auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, fa, fb);
            cone->setLimit(Radians(c.swingSpan1), Radians(c.swingSpan2), Radians(c.twistSpan));
            e.constraint = std::move(cone);
        }
        e.a = a;
        e.b = b;
        e.collide = j.enableCollision;
        // Which bodies of a skeleton may collide is BulletWorld's to decide (its pair filter).
        world_.addConstraint(e.constraint.get(), false);
        // A body held in a skeleton cannot fly off through anything: swept checks (the dearest
        // part of a falling rag-doll's step) buy nothing there. A rebuild of the body sets them
        // again.
        a->setCcdMotionThreshold(0.0f);
        b->setCcdMotionThreshold(0.0f);
        a->activate(true);
        b->activate(true);
    }
}

}  // namespace engine
