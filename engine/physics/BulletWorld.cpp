// BulletWorld: slots, the sync of Bullet with the scene, stepping, contact gathering, queries.
// Joining is deferred to the next sync (a collider may join before the body on its own object
// does); leaving is immediate, because the component and its shape may be freed right after.
#include "engine/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/JointSet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// How many slots ahead a walk over slots asks for the memory it will read: what a phase reads
// of a body or a transform was last touched a frame ago and is seldom still in the cache, so
// the loads of several are set going at once.
constexpr size_t kLookAhead = 8;

// The cache line of a transform that holds its parent, change stamp and local position: all
// that tells a sync whether it moved, and where a root now stands. (Asking for the second
// line too, with the rotation and scale, cost the whole game 3 % and helped no bench.)
void PrefetchTransform(const Transform* t) {
    Prefetch(t);
}

btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
// Both store x, y, z, w; only the constructors' argument orders differ.
btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

btTransform Pose(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

bool Same(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// The Bullet shape of a collider under its object's lossy scale.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vec3& scale) {
    const float kTiny = 1e-3f;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half(std::max(0.5f * s.size.x * std::fabs(scale.x), kTiny),
                           std::max(0.5f * s.size.y * std::fabs(scale.y), kTiny),
                           std::max(0.5f * s.size.z * std::fabs(scale.z), kTiny));
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet keeps the margin inside the box; a small box needs a smaller one.
            box->setMargin(std::min(0.04f, 0.2f * static_cast<float>(half[half.minAxis()])));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            float r = s.radius * std::max(std::fabs(scale.x), MaxAbs(scale.y, scale.z));
            return std::make_unique<btSphereShape>(std::max(r, kTiny));
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.axis, 0, 2);
            const float across = MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float r = std::max(s.radius * across, kTiny);
            const float between = std::max(s.height * std::fabs(scale[axis]) - 2.0f * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, between);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
            return std::make_unique<btCapsuleShape>(r, between);
        }
        case ColliderShape::Kind::Plane:
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
        case ColliderShape::Kind::None:
            break;
    }
    return nullptr;
}

// The kind and sizes of a Bullet shape, for our own overlap tests (the same sizes Bullet uses).
OverlapFinder::Shape LocalShape(const btCollisionShape& shape) {
    using Kind = OverlapFinder::Shape::Kind;
    OverlapFinder::Shape s;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            s.kind = Kind::Box;
            s.half = FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            s.kind = Kind::Sphere;
            s.radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            s.kind = Kind::Capsule;
            s.radius = capsule.getRadius();
            s.end1 = Vec3(0.0f);
            s.end1[capsule.getUpAxis()] = capsule.getHalfHeight();
            s.end0 = -s.end1;
            break;
        }
        default:
            s.kind = Kind::Plane;
            break;
    }
    return s;
}

// The collider's centre and rotation in the world.
btTransform ColliderPose(const Transform& t, const Vec3& center, const Vec3& scale) {
    const Quat r = t.Rotation();
    return Pose(t.Position() + r * (center * scale), r);
}

// The collider's centre and rotation in the frame of the body it moves with, from the local
// placements in between: exact, however far from the origin the body is.
btTransform RelativePose(const Transform& own, const Vec3& center, const Transform& body) {
    // On the body's own object (the common case): only the centre, under the body's scale.
    if (&own == &body) return Pose(body.LossyScale() * center, IdentityQuat());
    Mat4 m(1.0f);
    Quat q = IdentityQuat();
    for (const Transform* t = &own; t && t != &body; t = t->Parent()) {
        m = glm::translate(Mat4(1.0f), t->LocalPosition()) * glm::mat4_cast(t->LocalRotation()) *
            glm::scale(Mat4(1.0f), t->LocalScale()) * m;
        q = t->LocalRotation() * q;
    }
    // The body's own scale stretches what hangs below it, but is not part of its pose.
    const Vec3 centre = Vec3(glm::scale(Mat4(1.0f), body.LossyScale()) * m * Vec4(center, 1.0f));
    return Pose(centre, glm::normalize(q));
}

// Swept checks of fast bodies leave "predictive" manifolds in the dispatcher until the next
// step. They belong to no pair, so removing a body does not release them, and a later walk over
// the manifolds (WakeTouching) would read the removed body: they are released after each step.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void ReleasePredictiveContacts() { releasePredictiveContacts(); }
};

}  // namespace

// Bullet pairs what has a dynamic body on one side, never two colliders of one body; the rest
// is OverlapFinder's.
class BulletWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->getUserIndex2() >= kRoleInert || b->getUserIndex2() >= kRoleInert) return false;
        const int ownerA = a->getUserIndex3(), ownerB = b->getUserIndex3();  // body slot + 1, 0: static
        return ownerA != ownerB && world_.IsBulletPair(*a, *b);
    }

private:
    const BulletWorld& world_;
};

// Bullet's dispatcher warns about (and expects never to see) static-kinematic pairs with a
// dynamic body's follower; ours are wanted. Pairs where both sides sleep are still skipped, and
// so are pairs that stopped being Bullet's since the broadphase made them. A query's probe
// meets everything.
class BulletWorld::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const BulletWorld& world)
        : btCollisionDispatcher(configuration), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        return a->getUserIndex2() == kRoleProbe || b->getUserIndex2() == kRoleProbe ||
               world_.IsBulletPair(*a, *b);
    }

private:
    const BulletWorld& world_;
};

bool BulletWorld::IsDynamicObject(const btCollisionObject& o) const {
    const int role = o.getUserIndex2();
    if (role == kRoleBody) return !o.isStaticOrKinematicObject();
    if (role != kRoleCollider) return false;
    const int owner = o.getUserIndex3();  // a follower's body slot + 1
    return owner > 0 && !bodies_[static_cast<size_t>(owner - 1)].kinematic;
}

uint32_t BulletWorld::BodyOf(const btCollisionObject& o) {
    const int role = o.getUserIndex2();
    if (role == kRoleBody || role == kRoleInert) return static_cast<uint32_t>(o.getUserIndex());
    if (role != kRoleCollider || o.getUserIndex3() <= 0) return kNoSlot;
    return static_cast<uint32_t>(o.getUserIndex3() - 1);
}

bool BulletWorld::SameSkeleton(const btCollisionObject& a, const btCollisionObject& b) const {
    if (!skeletons_) return false;
    const uint32_t ba = BodyOf(a), bb = BodyOf(b);
    return ba != kNoSlot && bb != kNoSlot && ba != bb && bodies_[ba].skeleton == bodies_[bb].skeleton;
}

void BulletWorld::MarkSkeletons() {
    for (uint32_t slot : joinedBodies_) bodies_[slot].skeleton = slot;
    skeletons_ = false;
    auto root = [this](uint32_t slot) {
        while (bodies_[slot].skeleton != slot) {
            bodies_[slot].skeleton = bodies_[bodies_[slot].skeleton].skeleton;
            slot = bodies_[slot].skeleton;
        }
        return slot;
    };
    joints_->ForEachNonColliding([&](const btRigidBody& a, const btRigidBody& b) {
        const uint32_t ra = root(static_cast<uint32_t>(a.getUserIndex()));
        const uint32_t rb = root(static_cast<uint32_t>(b.getUserIndex()));
        if (ra != rb) bodies_[std::max(ra, rb)].skeleton = std::min(ra, rb);
        skeletons_ = true;
    });
    for (uint32_t slot : joinedBodies_) bodies_[slot].skeleton = root(slot);
}

BulletWorld::BulletWorld() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    // Several contact points against a ground plane, else boxes wobble and sink into it.
    configuration_->setPlaneConvexMultipointIterations();
    dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Moving bodies get bounds stretched ahead along their way, so that a body that moves a
    // little each frame is re-inserted (and its new pairs looked for) every few frames, not
    // every frame.
    broadphase->m_prediction = kBoundsPrediction;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get());
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bounds of resting static colliders are updated when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    emptyShape_ = std::make_unique<btCompoundShape>(false, 0);
    probe_.setCollisionShape(&probeShape_);
    probe_.setUserIndex2(kRoleProbe);
    colliders_.reserve(256);
    joinedColliders_.reserve(256);
    bodies_.reserve(64);
    joinedBodies_.reserve(64);
    writeOrder_.reserve(64);
    excluded_.reserve(16);
    staleStatics_.reserve(256);
    movers_.reserve(256);
    found_.reserve(16);
    joints_ = std::make_unique<JointSet>(*world_);  // joints
}

BulletWorld::~BulletWorld() {
    joints_.reset();  // joints: constraints go before the bodies they name
    // Components that outlive the world (they should not) must not call back into it.
    for (auto& s : colliders_) {
        if (s.collider) s.collider->physics_ = nullptr;
        if (s.object) world_->removeCollisionObject(s.object.get());
    }
    for (auto& b : bodies_) {
        if (b.rigidbody) b.rigidbody->physics_ = nullptr;
        if (b.inWorld) world_->removeRigidBody(b.body.get());
    }
}

// ---------------------------------------------------------------------------------------------
// Slots.

uint32_t BulletWorld::AllocateCollider(Collider& c) {
    uint32_t slot;
    if (!freeColliders_.empty()) {
        slot = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        slot = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    colliders_[slot].collider = &c;
    return slot;
}

uint32_t BulletWorld::AllocateBody(Rigidbody& rb) {
    uint32_t slot;
    if (!freeBodies_.empty()) {
        slot = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        slot = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
    }
    bodies_[slot].rigidbody = &rb;
    return slot;
}

template <class List>
static void EraseFromList(List& list, std::vector<uint32_t>& joined, uint32_t slot) {
    uint32_t at = list[slot].listIndex;
    uint32_t last = joined.back();
    joined[at] = last;
    list[last].listIndex = at;
    joined.pop_back();
    list[slot].listIndex = BulletWorld::kNoSlot;
}

void BulletWorld::JoinCollider(Collider& c, PhysicsWorld& owner) {
    if (!c.physics_) {
        c.physics_ = &owner;
        c.slot_ = AllocateCollider(c);
    }
    ColliderSlot& s = colliders_[c.slot_];
    if (s.listIndex != kNoSlot) return;
    s.transform = &c.GetTransform();
    s.listIndex = static_cast<uint32_t>(joinedColliders_.size());
    joinedColliders_.push_back(c.slot_);
    pending_ = true;
    looksStale_ = true;
}

void BulletWorld::LeaveCollider(Collider& c) {
    ColliderSlot& s = colliders_[c.slot_];
    if (s.listIndex == kNoSlot) return;
    Detach(c.slot_);
    EraseFromList(colliders_, joinedColliders_, c.slot_);
    looksStale_ = true;
}

void BulletWorld::ReleaseCollider(Collider& c) {
    LeaveCollider(c);
    ColliderSlot& s = colliders_[c.slot_];
    s.collider = nullptr;
    s.shape.reset();
    s.object.reset();
    s.shapeVersion = 0;
    ++s.generation;  // pairs that still name it resolve to nothing
    freeColliders_.push_back(c.slot_);
}

void BulletWorld::JoinBody(Rigidbody& rb, PhysicsWorld& owner) {
    if (!rb.physics_) {
        rb.physics_ = &owner;
        rb.slot_ = AllocateBody(rb);
    }
    const uint32_t slot = rb.slot_;
    BodySlot& b = bodies_[slot];
    if (b.listIndex != kNoSlot) return;
    b.listIndex = static_cast<uint32_t>(joinedBodies_.size());
    b.transform = &rb.GetTransform();
    b.skeleton = slot;
    joinedBodies_.push_back(slot);
    bodyByObject_.emplace(&rb.GetSceneObject(), slot);
    b.parked = false;
    b.settingsVersion = 0;  // build it at the next sync
    b.body.reset();
    b.kinematic = rb.IsKinematic();
    pending_ = true;
}

void BulletWorld::LeaveBody(Rigidbody& rb) {
    const uint32_t slot = rb.slot_;
    BodySlot& b = bodies_[slot];
    if (b.listIndex == kNoSlot) return;
    TakeOut(slot);
    // Its colliders find their new owner (an ancestor's body, or none) at the next sync.
    DetachAll(slot);
    auto it = bodyByObject_.find(&rb.GetSceneObject());
    if (it != bodyByObject_.end() && it->second == slot) bodyByObject_.erase(it);
    EraseFromList(bodies_, joinedBodies_, slot);
    b.dirty = false;
    b.body.reset();
    b.compound.reset();
    b.children.clear();
    pending_ = true;
}

void BulletWorld::ReleaseBody(Rigidbody& rb) {
    LeaveBody(rb);
    BodySlot& b = bodies_[rb.slot_];
    b.rigidbody = nullptr;
    ++b.generation;
    freeBodies_.push_back(rb.slot_);
}

Collider* BulletWorld::Resolve(ContactTracker::ColliderId id) const {
    const uint32_t slot = static_cast<uint32_t>(id >> 32);
    const uint32_t generation = static_cast<uint32_t>(id & 0xffffffffu);
    if (slot >= colliders_.size() || colliders_[slot].generation != generation) return nullptr;
    return colliders_[slot].collider;
}

Rigidbody* BulletWorld::AttachedBody(const Collider& c) const {
    if (!c.physics_) return nullptr;
    const uint32_t body = colliders_[c.slot_].body;
    return body == kNoSlot ? nullptr : bodies_[body].rigidbody;
}

// ---------------------------------------------------------------------------------------------
// Body state seen by game code.

// A velocity set while the body is being rebuilt (or before it first joins) waits in the
// component and is applied by the rebuild.
Vec3 BulletWorld::Velocity(const Rigidbody& rb) const {
    const BodySlot& b = bodies_[rb.slot_];
    btVector3 linear, angular;
    if (KinematicVelocity(b, linear, angular) && !rb.velocitySet_) return FromBt(linear);
    return b.body && !rb.velocitySet_ ? FromBt(b.body->getLinearVelocity()) : rb.velocity_;
}

// What the simulation would have worked out for a kinematic body's last move, when the last
// step only looked for contacts.
bool BulletWorld::KinematicVelocity(const BodySlot& b, btVector3& linear, btVector3& angular) const {
    if (!b.body || !b.kinematic || !b.inWorld || !(kinematicStep_ > 0.0f)) return false;
    btTransformUtil::calculateVelocity(b.previous, b.pose, kinematicStep_, linear, angular);
    return true;
}

void BulletWorld::SetVelocity(Rigidbody& rb, const Vec3& v) {
    BodySlot& b = bodies_[rb.slot_];
    if (b.body && !b.dirty) {
        if (b.kinematic) return;
        b.body->setLinearVelocity(ToBt(v));
        b.body->activate(true);
        return;
    }
    rb.velocity_ = v;
    rb.velocitySet_ = true;
}

Vec3 BulletWorld::AngularVelocity(const Rigidbody& rb) const {
    const BodySlot& b = bodies_[rb.slot_];
    btVector3 linear, angular;
    if (KinematicVelocity(b, linear, angular) && !rb.velocitySet_) return FromBt(angular);
    return b.body && !rb.velocitySet_ ? FromBt(b.body->getAngularVelocity()) : rb.angularVelocity_;
}

void BulletWorld::SetAngularVelocity(Rigidbody& rb, const Vec3& v) {
    BodySlot& b = bodies_[rb.slot_];
    if (b.body && !b.dirty) {
        if (b.kinematic) return;
        b.body->setAngularVelocity(ToBt(v));
        b.body->activate(true);
        return;
    }
    rb.angularVelocity_ = v;
    rb.velocitySet_ = true;
}

bool BulletWorld::IsSimulated(const Rigidbody& rb) const {
    const BodySlot& b = bodies_[rb.slot_];
    return b.listIndex != kNoSlot && !b.parked;
}

bool BulletWorld::IsSleeping(const Rigidbody& rb) const {
    const BodySlot& b = bodies_[rb.slot_];
    return b.inWorld && !b.body->isActive();
}

void BulletWorld::WakeUp(Rigidbody& rb) {
    BodySlot& b = bodies_[rb.slot_];
    if (b.inWorld && !b.kinematic) b.body->activate(true);
}

Vec3 BulletWorld::Gravity() const {
    return FromBt(world_->getGravity());
}

void BulletWorld::SetGravity(const Vec3& g) {
    world_->setGravity(ToBt(g));
    // Bullet only tells awake bodies; sleeping ones would wake with the old gravity.
    for (uint32_t slot : joinedBodies_) {
        BodySlot& b = bodies_[slot];
        if (b.body && !b.kinematic && b.rigidbody->UseGravity()) b.body->setGravity(ToBt(g));
    }
}

// ---------------------------------------------------------------------------------------------
// Sync: bodies first (colliders measure themselves against them), then colliders, then the
// bodies whose make-up changed are rebuilt, then kinematic bodies take their targets.

void BulletWorld::Sync() {
    const bool changed = pending_;  // joints
    // After a join, a leave or a rebuild every slot is looked at; otherwise only those whose
    // transform changed since the last sync, or whose settings or shape were changed.
    // A change of a shape, a trigger flag or a body's settings is told (SomethingChanged), so
    // a phase in which nothing but transforms changed reads no component.
    const bool all = pending_ || changed_;
    changed_ = false;
    ++syncCount_;
    if (!all && looksStale_) ListLooks();
    const size_t bodyCount = joinedBodies_.size();
    for (size_t i = 0; i < bodyCount; ++i) {
        // Slots two strides ahead, their transforms one stride ahead (read from the slot).
        if (i + 2 * kLookAhead < bodyCount) Prefetch(&bodies_[joinedBodies_[i + 2 * kLookAhead]]);
        if (i + kLookAhead < bodyCount) PrefetchTransform(bodies_[joinedBodies_[i + kLookAhead]].transform);
        const uint32_t slot = joinedBodies_[i];
        const BodySlot& b = bodies_[slot];
        if (all || b.transform->ChangedSince(syncedEpoch_)) SyncBody(slot, all);
    }
    // Static solids that moved or came last phase go back to sleep in this one (with a full
    // look, as a join would have).
    scratch_.swap(awake_);
    awake_.clear();
    for (uint32_t slot : scratch_) {
        ColliderSlot& s = colliders_[slot];
        s.awakeListed = false;
        if (all || !s.awake || s.listIndex == kNoSlot) continue;
        SyncCollider(slot, true);
        s.lookedAt = syncCount_;
    }
    for (uint32_t slot : scratch_) {
        if (colliders_[slot].awake) Awaken(slot);
    }
    scratch_.clear();
    if (all) {
        for (size_t i = 0; i < joinedColliders_.size(); ++i) SyncCollider(joinedColliders_[i], true);
    } else {
        const size_t count = looks_.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count) {
                PrefetchTransform(looks_[i + kLookAhead].transform);
                // What a moved static reads and writes of its slot.
                PrefetchLines(&colliders_[looks_[i + kLookAhead].slot], LinesOf(kMovedStaticBytes));
            }
            const Look& look = looks_[i];
            if (look.transform->ChangedSince(syncedEpoch_) && colliders_[look.slot].lookedAt != syncCount_)
                SyncCollider(look.slot, false);
        }
        // Riders of a body whose scale changed: their shapes are made anew.
        for (uint32_t body : rescaled_) {
            const BodySlot& b = bodies_[body];
            scratch_.clear();
            for (uint32_t c : b.children) {
                if (colliders_[c].transform == b.transform) scratch_.push_back(c);
            }
            for (uint32_t c : scratch_) SyncCollider(c, false);
        }
        scratch_.clear();
    }
    rescaled_.clear();
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) Rebuild(dirtyBodies_[i]);
    dirtyBodies_.clear();

    if (membersStale_) ListMembers();
    writeOrder_.clear();
    for (uint32_t slot : dynamics_) {
        BodySlot& b = bodies_[slot];
        if (!b.inWorld) continue;
        b.depth = Depth(*b.transform);
        writeOrder_.push_back(slot);
    }
    std::sort(writeOrder_.begin(), writeOrder_.end(), [this](uint32_t a, uint32_t b) {
        return bodies_[a].depth != bodies_[b].depth ? bodies_[a].depth < bodies_[b].depth : a < b;
    });
    PlaceFollowers();
    pending_ = false;
    if (changed || joints_->IsDirty()) {
        joints_->Sync(*this);  // joints: take hold or let go as the bodies now stand
        MarkSkeletons();
    }
    syncedEpoch_ = Transform::NextChangeEpoch();
}

void BulletWorld::SyncBody(uint32_t slot, bool all) {
    BodySlot& b = bodies_[slot];
    const Transform& t = *b.transform;
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    b.targetPosition = position;
    b.targetRotation = rotation;
    // Its riders' shapes follow its scale.
    const Vec3 scale = t.LossyScale();
    if (scale != b.scale && !all && b.riders > 0) rescaled_.push_back(slot);
    b.scale = scale;
    // Settings changed since the last sync are told (SomethingChanged).
    if (all && b.settingsVersion != b.rigidbody->settingsVersion_) {
        Rigidbody& rb = *b.rigidbody;
        b.settingsVersion = rb.settingsVersion_;
        b.parked = false;
        MarkDirty(slot);
    }
    if (b.kinematic || !b.body) return;
    // A dynamic body whose transform was moved by hand (or with a moved parent) goes there.
    if (position != b.writtenPosition || rotation != b.writtenRotation) {
        b.writtenPosition = position;
        b.writtenRotation = rotation;
        const btTransform pose = Pose(position, rotation) * b.offset;
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        if (b.parked) {
            b.parked = false;
            MarkDirty(slot);
        } else if (b.inWorld) {
            b.body->activate(true);
        }
    }
}

uint32_t BulletWorld::FindOwnerBody(const SceneObject& object, uint32_t known) const {
    // The body on the collider's own object is always the nearest one.
    if (known != kNoSlot && &bodies_[known].rigidbody->GetSceneObject() == &object) return known;
    if (bodyByObject_.empty()) return kNoSlot;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        auto it = bodyByObject_.find(&t->GetSceneObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return kNoSlot;
}

bool BulletWorld::SameLineage(const ColliderSlot& s) const {
    if (s.depth == kUnknownDepth) return false;
    const Transform* t = s.transform->Parent();
    for (int i = 0; i < s.depth; ++i, t = t->Parent()) {
        if (t != s.lineage[i]) return false;
    }
    return t == nullptr;
}

void BulletWorld::RecordLineage(ColliderSlot& s) {
    int depth = 0;
    for (const Transform* t = s.transform->Parent(); t; t = t->Parent(), ++depth) {
        if (depth == kLineage) {
            s.depth = kUnknownDepth;  // deeper: looked at fully at each move
            return;
        }
        s.lineage[depth] = t;
    }
    s.depth = static_cast<uint8_t>(depth);
}

void BulletWorld::SyncCollider(uint32_t slot, bool full) {
    ColliderSlot& s = colliders_[slot];
    if (!full && s.presence != Presence::None && SameLineage(s)) {
        // Only its transform moved: the shape, centre and trigger flag are as the last full
        // look found them (changing them is told), and so is the body it moves with (bodies
        // come and go with a full look). No component is read.
        const Transform& t = *s.transform;
        const Vec3 scale = t.LossyScale();
        if (scale == s.scale) {
            if (s.presence == Presence::Static) {
                PlaceCollider(slot, ColliderPose(t, s.center, scale), btTransform::getIdentity());
            } else {
                const Transform& body = *bodies_[s.body].transform;
                // A body's own collider, on the body's object, moved with it.
                if (s.presence == Presence::Child && &body == &t) return;
                PlaceCollider(slot, btTransform::getIdentity(), RelativePose(t, s.center, body));
            }
            return;
        }
    }
    Collider& c = *s.collider;
    const ColliderShape shape = c.Shape();
    if (shape.kind == ColliderShape::Kind::None) return;  // the bare base class: nothing to collide with
    const Transform& t = *s.transform;
    const Vec3 scale = t.LossyScale();
    const uint32_t owner =
        shape.kind == ColliderShape::Kind::Plane ? kNoSlot : FindOwnerBody(c.GetSceneObject(), s.body);
    RecordLineage(s);
    s.center = c.Center();
    Presence want = Presence::Static;
    if (owner != kNoSlot) {
        want = bodies_[owner].parked ? Presence::None : c.IsTrigger() ? Presence::Follower : Presence::Child;
    }
    const btTransform pose = owner == kNoSlot ? ColliderPose(t, s.center, scale) : btTransform::getIdentity();
    const btTransform relative =
        owner == kNoSlot ? btTransform::getIdentity() : RelativePose(t, s.center, *bodies_[owner].transform);

    const bool shapeChanged = s.shapeVersion != c.shapeVersion_ || s.scale != scale;
    const bool moved = want != s.presence || (want != Presence::None && owner != s.body);
    if (shapeChanged || moved || s.trigger != c.IsTrigger()) {
        Detach(slot);
        if (shapeChanged) {
            s.shape = MakeShape(shape, scale);
            s.local = LocalShape(*s.shape);
            s.end = s.local.kind == OverlapFinder::Shape::Kind::Capsule ? s.local.end1 : Vec3(0.0f);
            s.shapeVersion = c.shapeVersion_;
            s.scale = scale;
        }
        s.trigger = c.IsTrigger();
        s.relative = relative;
        s.pose = pose;
        if (want != Presence::None) Attach(slot, want, owner);
        return;
    }
    PlaceCollider(slot, pose, relative);
}

void BulletWorld::PlaceCollider(uint32_t slot, const btTransform& pose, const btTransform& relative) {
    ColliderSlot& s = colliders_[slot];
    switch (s.presence) {
        case Presence::None:
            return;
        case Presence::Static:
            if (Same(pose, s.pose)) {
                // Moved or new last phase: back to sleep with what rests on it, with its bounds
                // up to date (Bullet keeps those of sleepers as they are).
                if (!s.trigger && s.awake) {
                    if (aabbsStale_) world_->updateSingleAabb(s.object.get());
                    s.object->forceActivationState(ISLAND_SLEEPING);
                    s.awake = false;
                }
                return;
            }
            s.pose = pose;
            // Bullet hears of it before the next simulated step or query: a collider moved by
            // hand every frame costs Bullet nothing while nobody asks.
            if (!s.poseStale) {
                s.poseStale = true;
                staleStatics_.push_back(slot);
            }
            // A static that moves is kept with the finder's moving statics, whose entries are
            // changed in place: the statics at rest are not indexed again for it.
            s.movedSinceList = true;
            if (!s.moving) {
                s.moving = true;
                membersStale_ = true;
            } else if (s.member != kNoSlot && !membersStale_) {
                PlaceEntry(finder_.Moving()[s.member], pose, s.end);
            }
            return;
        case Presence::Follower:
        case Presence::Child: {
            if (Same(relative, s.relative)) return;
            s.relative = relative;
            membersStale_ = true;  // a mover's place on its body
            BodySlot& b = bodies_[s.body];
            if (s.presence != Presence::Child || b.dirty) return;
            if (b.children.size() == 1) {
                MarkDirty(s.body);  // its shape sits at an offset from the body
            } else {
                auto it = std::find(b.children.begin(), b.children.end(), slot);
                b.compound->updateChildTransform(static_cast<int>(it - b.children.begin()), relative, true);
            }
            return;
        }
    }
}

void BulletWorld::ListLooks() {
    looksStale_ = false;
    looks_.clear();
    for (uint32_t slot : joinedBodies_) bodies_[slot].riders = 0;
    for (uint32_t slot : joinedColliders_) {
        const ColliderSlot& s = colliders_[slot];
        if (s.presence == Presence::Child && bodies_[s.body].transform == s.transform) {
            ++bodies_[s.body].riders;
            continue;
        }
        looks_.push_back({slot, s.transform});
    }
}

void BulletWorld::Awaken(uint32_t slot) {
    ColliderSlot& s = colliders_[slot];
    s.awake = true;
    if (s.awakeListed) return;
    s.awakeListed = true;
    awake_.push_back(slot);
}

void BulletWorld::Attach(uint32_t slot, Presence presence, uint32_t body) {
    membersStale_ = true;
    looksStale_ = true;
    ColliderSlot& s = colliders_[slot];
    s.presence = presence;
    s.body = presence == Presence::Static ? kNoSlot : body;
    if (presence == Presence::Child) {
        bodies_[body].children.push_back(slot);
        MarkDirty(body);
        return;
    }
    if (presence == Presence::Follower) {
        ++bodies_[body].followers;
        s.follower = static_cast<uint32_t>(followers_.size());
        followers_.push_back(slot);
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setUserIndex(static_cast<int>(slot));
    object->setUserIndex2(kRoleCollider);
    object->setUserIndex3(presence == Presence::Static ? 0 : static_cast<int>(body) + 1);
    int flags = presence == Presence::Static ? btCollisionObject::CF_STATIC_OBJECT
                                             : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(presence == Presence::Static ? s.pose : BodyPose(bodies_[body]) * s.relative);
    world_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Static solids sleep with what rests on them, once they have looked around for one phase;
    // triggers and followers never sleep, so that they notice sleeping bodies too.
    object->forceActivationState(presence == Presence::Static && !s.trigger ? ACTIVE_TAG
                                                                            : DISABLE_DEACTIVATION);
    s.awake = false;
    if (presence == Presence::Static && !s.trigger) Awaken(slot);
    s.object = std::move(object);
}

void BulletWorld::Detach(uint32_t slot) {
    membersStale_ = true;
    looksStale_ = true;
    ColliderSlot& s = colliders_[slot];
    switch (s.presence) {
        case Presence::None:
            break;
        case Presence::Follower: {
            --bodies_[s.body].followers;
            const uint32_t last = followers_.back();
            followers_[s.follower] = last;
            colliders_[last].follower = s.follower;
            followers_.pop_back();
            s.follower = kNoSlot;
        }
            [[fallthrough]];
        case Presence::Static:
            if (!s.trigger) WakeTouching(*s.object);
            world_->removeCollisionObject(s.object.get());
            s.object.reset();
            break;
        case Presence::Child: {
            auto& children = bodies_[s.body].children;
            children.erase(std::find(children.begin(), children.end(), slot));
            MarkDirty(s.body);
            break;
        }
    }
    s.presence = Presence::None;
    s.body = kNoSlot;
    s.awake = false;
}

void BulletWorld::DetachAll(uint32_t body) {
    while (!bodies_[body].children.empty()) Detach(bodies_[body].children.back());
    // Detach takes a follower out of the list by moving the last one into its place: walking
    // backwards, that one has been looked at already.
    for (size_t i = followers_.size(); i-- > 0 && bodies_[body].followers > 0;) {
        if (i < followers_.size() && colliders_[followers_[i]].body == body) Detach(followers_[i]);
    }
}

void BulletWorld::MarkDirty(uint32_t slot) {
    BodySlot& b = bodies_[slot];
    TakeOut(slot);
    // The old compound may name shapes that are about to be freed.
    if (b.body) b.body->setCollisionShape(emptyShape_.get());
    b.compound.reset();
    if (!b.dirty) {
        b.dirty = true;
        dirtyBodies_.push_back(slot);
    }
    pending_ = true;
}

// What sleeps on something that goes away must fall.
void BulletWorld::WakeTouching(const btCollisionObject& object) {
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == &object   ? m->getBody1()
                                         : m->getBody1() == &object ? m->getBody0()
                                                                    : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

btTransform BulletWorld::Target(const BodySlot& b) {
    return Pose(b.targetPosition, b.targetRotation);
}

btTransform BulletWorld::BodyPose(const BodySlot& b) {
    if (b.inWorld && b.kinematic) return b.pose * b.offset.inverse();
    return b.body ? b.body->getWorldTransform() * b.offset.inverse() : Target(b);
}

void BulletWorld::TakeOut(uint32_t slot) {
    membersStale_ = true;
    BodySlot& b = bodies_[slot];
    if (b.body) joints_->DropBody(b.body.get());  // joints: let go before Bullet loses the body
    if (!b.inWorld) return;
    if (b.kinematic) {
        // Out of the world its pose is Bullet's again.
        b.body->setWorldTransform(b.pose);
        b.body->setInterpolationWorldTransform(b.previous);
    }
    WakeTouching(*b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void BulletWorld::Rebuild(uint32_t slot) {
    BodySlot& b = bodies_[slot];
    if (!b.dirty) return;  // listed twice, or left since
    b.dirty = false;
    if (b.listIndex == kNoSlot) return;
    Rigidbody& rb = *b.rigidbody;
    const bool fresh = !b.body;
    // A new body, or one let go, starts where its transform is now; any other keeps its pose.
    const bool placeAtTarget = fresh || (b.kinematic && !rb.IsKinematic());
    const btTransform pose = placeAtTarget ? Target(b) : BodyPose(b);

    // One collider is the body's shape itself, at an offset; several make a compound.
    btCollisionShape* shape = nullptr;
    if (b.children.size() == 1) {
        const ColliderSlot& only = colliders_[b.children[0]];
        b.offset = only.relative;
        shape = only.shape.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.children.size()));
        for (uint32_t c : b.children)
            b.compound->addChildShape(colliders_[c].relative, colliders_[c].shape.get());
        b.offset.setIdentity();
        shape = b.compound.get();
    }
    b.plainOffset = Same(b.offset, btTransform::getIdentity());
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(static_cast<int>(slot));
        b.body->setUserIndex3(static_cast<int>(slot) + 1);
    } else {
        b.body->setCollisionShape(shape);
    }
    b.body->setWorldTransform(pose * b.offset);
    b.body->setInterpolationWorldTransform(pose * b.offset);
    if (placeAtTarget) {
        b.writtenPosition = b.targetPosition;
        b.writtenRotation = b.targetRotation;
    }
    btRigidBody& body = *b.body;
    body.setUserIndex2(b.children.empty() ? kRoleInert : kRoleBody);

    const bool wasKinematic = b.kinematic;
    b.kinematic = rb.IsKinematic();
    if (b.kinematic) {
        rb.ClearPendingForces();
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Not static: Bullet then keeps it with the moving bodies and works out its velocity
        // from each move, which is what pushes dynamic bodies correctly.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.Mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (b.children.empty())
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        body.setDamping(0.0f, 0.05f);
        if (wasKinematic || fresh) {
            // A body let go starts at rest unless told otherwise.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (!b.children.empty()) {
            // Swept checks for whatever moves more than half its smallest size in one step.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 half = 0.5f * (hi - lo);
            const float smallest = std::max(static_cast<float>(half[half.minAxis()]), 1e-3f);
            body.setCcdMotionThreshold(smallest);
            body.setCcdSweptSphereRadius(0.8f * smallest);
        }
    }
    if (rb.velocitySet_) {
        if (!b.kinematic) {
            body.setLinearVelocity(ToBt(rb.velocity_));
            body.setAngularVelocity(ToBt(rb.angularVelocity_));
        }
        rb.velocitySet_ = false;
    }
    if (rb.UseGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    membersStale_ = true;
    if (b.kinematic != wasKinematic && b.followers > 0) {
        // Whether a follower's pairs are Bullet's depends on its body: it goes through the
        // broadphase again.
        for (uint32_t c : followers_) {
            ColliderSlot& f = colliders_[c];
            if (f.body != slot) continue;
            world_->removeCollisionObject(f.object.get());
            world_->addCollisionObject(f.object.get(), btBroadphaseProxy::DefaultFilter,
                                       btBroadphaseProxy::AllFilter);
        }
    }
    if (b.parked) return;
    world_->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
        b.pose = body.getWorldTransform();
        b.previous = body.getInterpolationWorldTransform();
        b.poseChanged = true;
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
}

void BulletWorld::Park(uint32_t slot, const Vec3& where) {
    BodySlot& b = bodies_[slot];
    b.parked = true;
    TakeOut(slot);
    DetachAll(slot);
    Log::Warning("PHYSICS: the body fell out of the world at (" + std::to_string(where.x) + ", " +
                     std::to_string(where.y) + ", " + std::to_string(where.z) +
                     "); it is taken out of the simulation until it is moved back or set up again",
                 b.rigidbody);
}

// ---------------------------------------------------------------------------------------------
// Joints: the body a joint may hold.

btRigidBody* BulletWorld::SimulatedBody(const Rigidbody& rb, btTransform* offset) const {
    if (!rb.physics_) return nullptr;
    const BodySlot& b = bodies_[rb.slot_];
    if (b.listIndex == kNoSlot || !b.inWorld || !b.body) return nullptr;
    if (offset) *offset = b.offset;
    return b.body.get();
}

// ---------------------------------------------------------------------------------------------
// Stepping.

void BulletWorld::PlaceFollowers() {
    for (uint32_t slot : followers_) {
        ColliderSlot& s = colliders_[slot];
        s.object->setWorldTransform(BodyPose(bodies_[s.body]) * s.relative);
    }
}

void BulletWorld::PrefetchBody(const BodySlot& b) {
    // Slots start a line: the flags and the target, the pose, the pose before (the offset and
    // the phase's start after them are read only for some bodies).
    PrefetchLines(&b, LinesOf(kBodyStepBytes));
}

void BulletWorld::MoveKinematic(BodySlot& b, const btTransform& to) {
    b.previous = b.pose;
    b.poseChanged = !Same(to, b.pose);
    b.pose = to;
}

void BulletWorld::FlushKinematic() {
    if (!kinematicStale_) return;
    kinematicStale_ = false;
    for (uint32_t slot : kinematics_) {
        BodySlot& b = bodies_[slot];
        b.body->setWorldTransform(b.pose);
        b.body->setInterpolationWorldTransform(b.previous);
    }
    PlaceFollowers();
}

void BulletWorld::ApplyForces(float seconds) {
    for (uint32_t slot : dynamics_) {
        BodySlot& b = bodies_[slot];
        // A kinematic body takes no forces (its component drops them, and a switch to
        // kinematic clears those gathered before).
        if (b.kinematic) continue;
        Rigidbody& rb = *b.rigidbody;
        if (!rb.hasPendingForces_) continue;
        if (b.inWorld && !b.kinematic) {
            const float mass = std::max(rb.Mass(), 1e-4f);
            const Vec3 dv = (rb.pendingForce_ / mass + rb.pendingAcceleration_) * seconds +
                            rb.pendingImpulse_ / mass + rb.pendingVelocityChange_;
            b.body->setLinearVelocity(b.body->getLinearVelocity() + ToBt(dv));
            b.body->activate(true);
        }
        rb.ClearPendingForces();
    }
}

// Every kinematic body, in list order, takes its pose through `move` (given the shape's target
// pose); each body's finder entries are placed as soon as it has moved, while it is at hand.
template <typename Move>
void BulletWorld::MoveKinematics(Move&& move) {
    if (membersStale_) ListMembers();
    std::vector<OverlapFinder::Entry>& entries = finder_.Movers();
    size_t cursor = 0;
    for (size_t k = 0; k < kinematics_.size(); ++k) {
        if (k + kLookAhead < kinematics_.size()) PrefetchBody(bodies_[kinematics_[k + kLookAhead]]);
        // Most bodies have one mover, whose entry's first line is all a sphere's placing touches.
        if (cursor + kLookAhead < entries.size()) PrefetchForWrite(&entries[cursor + kLookAhead]);
        BodySlot& b = bodies_[kinematics_[k]];
        const btTransform target = Target(b);
        move(b, b.plainOffset ? target : target * b.offset);
        cursor = PlaceMovers(k, cursor, entries);
    }
    moversFresh_ = false;
    kinematicStale_ = true;
}

void BulletWorld::Step(int index, int count, float seconds, ContactTracker& contacts) {
    // Without a dynamic body there is nothing to simulate: only contacts are looked for, and a
    // kinematic body keeps where it came from, so that its velocity can be told when asked.
    const bool simulate = !writeOrder_.empty();
    // Kinematic bodies move in even slices, so that a fast one is seen all along its way.
    // Their poses stay on our side: Bullet hears of them before a simulated step or a query.
    const float t = static_cast<float>(index + 1) / static_cast<float>(count);
    MoveKinematics([&](BodySlot& b, const btTransform& to) {
        if (index == 0 && count > 1) b.from = b.pose;  // where the phase starts
        if (index + 1 == count) {
            MoveKinematic(b, to);
        } else {
            MoveKinematic(b, btTransform(b.from.getRotation().slerp(to.getRotation(), t),
                                         b.from.getOrigin().lerp(to.getOrigin(), t)));
        }
    });
    if (index == 0) ApplyForces(seconds);
    if (simulate) {
        FlushKinematic();
        FlushStatics();
        world_->stepSimulation(seconds, 0, seconds);
        kinematicStep_ = 0.0f;
        Gather(contacts);
        static_cast<DynamicsWorld&>(*world_).ReleasePredictiveContacts();
    } else {
        kinematicStep_ = seconds;
    }
    FindOwnPairs(contacts);
    aabbsStale_ = true;
}

void BulletWorld::Detect(ContactTracker& contacts) {
    MoveKinematics([&](BodySlot& b, const btTransform& to) {
        b.poseChanged = !Same(to, b.pose);
        b.pose = to;
    });
    if (!writeOrder_.empty()) {
        FlushKinematic();
        FlushStatics();
        world_->performDiscreteCollisionDetection();
        Gather(contacts);
    }
    FindOwnPairs(contacts);
    aabbsStale_ = true;
}

void BulletWorld::WriteBack() {
    for (uint32_t slot : writeOrder_) {
        BodySlot& b = bodies_[slot];
        // A sleeping body has not moved since it was last written.
        if (!b.inWorld || !b.body->isActive()) continue;
        const btTransform pose = BodyPose(b);
        Transform& t = b.rigidbody->GetTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        b.writtenPosition = t.Position();
        b.writtenRotation = t.Rotation();
        const Vec3& p = b.writtenPosition;
        if (p.y < kFallLimit || p.x * p.x + p.z * p.z > kWorldRadius * kWorldRadius || !std::isfinite(p.y))
            Park(slot, p);
    }
    // Triggers on dynamic bodies catch up with where their bodies ended.
    PlaceFollowers();
}

uint32_t BulletWorld::ColliderAt(const btCollisionObject* object, int childIndex) const {
    const int role = object->getUserIndex2();
    const int slot = object->getUserIndex();
    if (role == kRoleCollider) return static_cast<uint32_t>(slot);
    if (role != kRoleBody) return kNoSlot;
    const auto& children = bodies_[static_cast<size_t>(slot)].children;
    if (children.size() == 1) return children[0];
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= children.size()) return kNoSlot;
    return children[static_cast<size_t>(childIndex)];
}

void BulletWorld::Gather(ContactTracker& contacts) {
    auto add = [&](uint32_t a, uint32_t b) {
        if (a == kNoSlot || b == kNoSlot) return;
        const ColliderSlot& sa = colliders_[a];
        const ColliderSlot& sb = colliders_[b];
        contacts.AddTouching(IdOf(a, sa.generation), IdOf(b, sb.generation), sa.trigger || sb.trigger);
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!IsBulletPair(*a, *b)) continue;  // left over from before a body's switch
        auto several = [this](const btCollisionObject* o) {
            return o->getUserIndex2() == kRoleBody &&
                   bodies_[static_cast<size_t>(o->getUserIndex())].children.size() > 1;
        };
        if (!several(a) && !several(b)) {
            for (int p = 0; p < points; ++p) {
                if (m->getContactPoint(p).getDistance() <= kTouchSlop) {
                    add(ColliderAt(a, -1), ColliderAt(b, -1));
                    break;
                }
            }
            continue;
        }
        // A body of several colliders: each point names the child it belongs to.
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() <= kTouchSlop) add(ColliderAt(a, pt.m_index0), ColliderAt(b, pt.m_index1));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Our own pairs: statics and colliders of kinematic bodies.

OverlapFinder::Entry BulletWorld::MemberEntry(uint32_t slot, const btTransform& pose) const {
    const ColliderSlot& s = colliders_[slot];
    OverlapFinder::Entry e;
    e.SetShape(s.local);
    e.center = FromBt(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    for (int i = 0; i < 3; ++i) e.axes[i] = FromBt(basis.getColumn(i));
    if (s.local.kind == OverlapFinder::Shape::Kind::Capsule) {
        e.end0 = FromBt(pose * ToBt(s.local.end0));
        e.end1 = FromBt(pose * ToBt(s.local.end1));
    }
    e.id = IdOf(slot, s.generation);
    e.group = s.presence == Presence::Static ? 0 : s.body + 1;
    e.trigger = s.trigger;
    finder_.Bound(e);
    return e;
}

void BulletWorld::ListMembers() {
    membersStale_ = false;
    moversFresh_ = true;
    movers_.clear();
    kinematics_.clear();
    dynamics_.clear();
    std::vector<OverlapFinder::Entry>& statics = finder_.Statics();
    statics.clear();
    for (uint32_t slot : joinedBodies_) {
        BodySlot& b = bodies_[slot];
        b.kinematicIndex = kNoSlot;
        if (b.inWorld && b.kinematic) {
            b.kinematicIndex = static_cast<uint32_t>(kinematics_.size());
            kinematics_.push_back(slot);
        }
        if (!b.kinematic) dynamics_.push_back(slot);
    }
    std::vector<OverlapFinder::Entry>& moving = finder_.Moving();
    moving.clear();
    for (uint32_t slot : joinedColliders_) {
        ColliderSlot& s = colliders_[slot];
        s.member = kNoSlot;
        if (s.presence == Presence::Static) {
            // A static that has not moved since the last listing is at rest again.
            if (!s.movedSinceList) s.moving = false;
            s.movedSinceList = false;
            std::vector<OverlapFinder::Entry>& set = s.moving ? moving : statics;
            s.member = static_cast<uint32_t>(set.size());
            set.push_back(MemberEntry(slot, s.pose));
        } else if (s.presence != Presence::None) {
            const BodySlot& b = bodies_[s.body];
            if (!b.inWorld || !b.kinematic) continue;
            const bool onBody = s.presence == Presence::Child && b.children.size() == 1;
            movers_.push_back({slot, s.body, onBody, s.end});
        }
    }
    // The movers of one body together, in the order in which the step moves the bodies.
    std::sort(movers_.begin(), movers_.end(), [this](const MoverPart& a, const MoverPart& b) {
        const uint32_t ka = bodies_[a.body].kinematicIndex, kb = bodies_[b.body].kinematicIndex;
        return ka != kb ? ka < kb : a.slot < b.slot;
    });
    finder_.Movers().resize(movers_.size());
    finder_.StaticsChanged();
}

void BulletWorld::PlaceEntry(OverlapFinder::Entry& e, const btTransform& pose, const Vec3& end) const {
    // A sphere has no axes to turn (nothing reads a sphere's): its entry's first line is all it
    // touches.
    if (e.kind == OverlapFinder::Shape::Kind::Sphere) {
        finder_.PlaceSphere(e, FromBt(pose.getOrigin()));
        return;
    }
    e.center = FromBt(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    for (int i = 0; i < 3; ++i) e.axes[i] = FromBt(basis.getColumn(i));
    if (e.kind == OverlapFinder::Shape::Kind::Capsule) {
        e.end0 = FromBt(pose * ToBt(-end));
        e.end1 = FromBt(pose * ToBt(end));
    }
    finder_.Bound(e);
}

size_t BulletWorld::PlaceMovers(size_t k, size_t cursor, std::vector<OverlapFinder::Entry>& entries) {
    const uint32_t body = kinematics_[k];
    const BodySlot& b = bodies_[body];
    // The entries are kept from step to step: only those whose body moved are placed anew.
    if (!moversFresh_ && !b.poseChanged) {
        while (cursor < movers_.size() && movers_[cursor].body == body) ++cursor;
        return cursor;
    }
    for (; cursor < movers_.size() && movers_[cursor].body == body; ++cursor) {
        const MoverPart& m = movers_[cursor];
        // A body's only solid collider is its shape: where the body is, it is.
        const btTransform pose = m.onBody ? b.pose : BodyPose(b) * colliders_[m.slot].relative;
        if (moversFresh_)
            entries[cursor] = MemberEntry(m.slot, pose);
        else
            PlaceEntry(entries[cursor], pose, m.end);
    }
    return cursor;
}

void BulletWorld::FindOwnPairs(ContactTracker& contacts) {
    if (membersStale_) {
        // The lists changed after the bodies moved: every entry is made anew.
        ListMembers();
        std::vector<OverlapFinder::Entry>& entries = finder_.Movers();
        size_t cursor = 0;
        for (size_t k = 0; k < kinematics_.size(); ++k) cursor = PlaceMovers(k, cursor, entries);
        moversFresh_ = false;
    }
    finder_.FindPairs(contacts);
}

// ---------------------------------------------------------------------------------------------
// Queries.

void BulletWorld::FlushStatics() {
    for (uint32_t slot : staleStatics_) {
        ColliderSlot& s = colliders_[slot];
        if (!s.poseStale) continue;
        s.poseStale = false;
        if (s.presence != Presence::Static || !s.object) continue;
        s.object->setWorldTransform(s.pose);
        world_->updateSingleAabb(s.object.get());
        if (!s.trigger) {
            s.object->forceActivationState(ACTIVE_TAG);  // so that sleepers notice
            Awaken(slot);
        }
    }
    staleStatics_.clear();
}

void BulletWorld::FlushForQuery() {
    if (pending_) Sync();
    FlushKinematic();
    FlushStatics();
    if (aabbsStale_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
}

bool BulletWorld::IsSelectable(const btCollisionObject* o, bool includeTriggers) const {
    const int role = o->getUserIndex2();
    if (role == kRoleBody) return true;  // bodies hold solid colliders only
    if (role != kRoleCollider) return false;
    return includeTriggers || !colliders_[static_cast<size_t>(o->getUserIndex())].trigger;
}

class BulletWorld::HitCollector {
public:
    // Collects the colliders that touch a probe (for overlaps and for what a cast starts in).
    struct Touching : btCollisionWorld::ContactResultCallback {
        const BulletWorld& world;
        const btCollisionObject& probe;
        bool includeTriggers;
        float slop;
        std::vector<uint32_t>& out;
        Touching(const BulletWorld& w, const btCollisionObject& p, bool triggers, float s,
                 std::vector<uint32_t>& o)
            : world(w), probe(p), includeTriggers(triggers), slop(s), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world.IsSelectable(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                      includeTriggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > slop) return 0;
            const bool probeFirst = w0->getCollisionObject() == &probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            uint32_t slot = world.ColliderAt(other, probeFirst ? index1 : index0);
            if (slot != kNoSlot && std::find(out.begin(), out.end(), slot) == out.end()) out.push_back(slot);
            return 0;
        }
    };

    // The nearest hit of a ray or a sweep, leaving out the colliders in `excluded`.
    struct Nearest {
        const BulletWorld& world;
        const std::vector<uint32_t>& excluded;
        uint32_t slot = kNoSlot;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
        float fraction = 1.0f;
        // Returns the fraction Bullet may prune with from now on.
        float Offer(const btCollisionObject* o, int childIndex, float f, const btVector3& p,
                    const btVector3& n) {
            uint32_t s = world.ColliderAt(o, childIndex);
            if (s == kNoSlot || std::find(excluded.begin(), excluded.end(), s) != excluded.end())
                return fraction;
            if (f < fraction) {
                fraction = f;
                slot = s;
                point = p;
                normal = n;
            }
            return fraction;
        }
    };

    struct Ray : btCollisionWorld::RayResultCallback {
        Nearest nearest;
        Ray(const BulletWorld& w, const std::vector<uint32_t>& ex) : nearest{w, ex} {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return nearest.world.IsSelectable(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                              false);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const btVector3 n =
                normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            m_closestHitFraction =
                nearest.Offer(r.m_collisionObject, child, r.m_hitFraction, btVector3(0, 0, 0), n);
            if (nearest.slot != kNoSlot) m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
    };

    struct Sweep : btCollisionWorld::ConvexResultCallback {
        Nearest nearest;
        Sweep(const BulletWorld& w, const std::vector<uint32_t>& ex) : nearest{w, ex} {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return nearest.world.IsSelectable(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                              false);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         r.m_hitNormalLocal;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            m_closestHitFraction =
                nearest.Offer(r.m_hitCollisionObject, child, r.m_hitFraction, r.m_hitPointLocal, n);
            return m_closestHitFraction;
        }
    };
};

void BulletWorld::TouchingColliders(btCollisionShape& shape, const Vec3& center, bool includeTriggers,
                                    float slop, std::vector<uint32_t>& out) {
    out.clear();
    probe_.setCollisionShape(&shape);
    probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    HitCollector::Touching callback(*this, probe_, includeTriggers, slop, out);
    world_->contactTest(&probe_, callback);
}

void BulletWorld::FillHit(uint32_t slot, const btVector3& point, const btVector3& normal, float distance,
                          RaycastHit& hit) const {
    Collider* c = colliders_[slot].collider;
    hit.collider = c;
    hit.rigidbody = AttachedBody(*c);
    hit.object = &c->GetSceneObject();
    hit.point = FromBt(point);
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
}

bool BulletWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return false;
    FlushForQuery();
    const float distance = std::min(maxDistance, kMaxCastDistance);
    const Vec3 to = origin + direction / length * distance;
    // A ray is not stopped by what it starts inside.
    probeShape_.setUnscaledRadius(1e-4f);
    TouchingColliders(probeShape_, origin, false, 0.0f, excluded_);
    HitCollector::Ray ray(*this, excluded_);
    world_->rayTest(ToBt(origin), ToBt(to), ray);
    if (ray.nearest.slot == kNoSlot) return false;
    const float f = ray.nearest.fraction;
    FillHit(ray.nearest.slot, ToBt(origin + (to - origin) * f), ray.nearest.normal, f * distance, hit);
    return true;
}

bool BulletWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                             RaycastHit& hit) {
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !(maxDistance > 0.0f) || !(radius >= 0.0f)) return false;
    FlushForQuery();
    const float distance = std::min(maxDistance, kMaxCastDistance);
    const Vec3 to = origin + direction / length * distance;
    probeShape_.setUnscaledRadius(std::max(radius, 1e-4f));
    // Bullet's sweep does not reliably report what the sphere starts in, so that is found first
    // and left out.
    TouchingColliders(probeShape_, origin, false, kTouchSlop, excluded_);
    HitCollector::Sweep sweep(*this, excluded_);
    world_->convexSweepTest(&probeShape_, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                            btTransform(btQuaternion::getIdentity(), ToBt(to)), sweep);
    if (sweep.nearest.slot == kNoSlot) return false;
    FillHit(sweep.nearest.slot, sweep.nearest.point, sweep.nearest.normal, sweep.nearest.fraction * distance,
            hit);
    return true;
}

size_t BulletWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                  bool includeTriggers) {
    out.clear();
    if (!(radius >= 0.0f)) return 0;
    FlushForQuery();
    probeShape_.setUnscaledRadius(std::max(radius, 1e-4f));
    TouchingColliders(probeShape_, center, includeTriggers, 0.0f, found_);
    for (uint32_t slot : found_) out.push_back(colliders_[slot].collider);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->CreationIndex() < b->CreationIndex(); });
    return out.size();
}

}  // namespace engine
