// BulletWorld: the Bullet side of one world's physics. Internal to engine/physics: only its own
// sources include this header, so game code never sees Bullet.
//
// What stands for what in Bullet:
// - a Rigidbody is one btRigidBody whose shape is its one solid collider, at an offset, or a
//   compound of the solid colliders that move with it (kinematic: follows its transform;
//   dynamic: simulated);
// - a static collider (no body on its object or above) is one static collision object;
// - a trigger that moves with a body is one collision object that follows the body, without
//   contact response (a compound cannot hold a child that does not push).
// Each Bullet object carries, in its user indices, its slot, its role and the body it belongs to,
// which the pair filter reads: Bullet pairs only what has a dynamic body on one side (and never
// two colliders of one body). Pairs of static colliders and colliders of kinematic bodies are
// found by OverlapFinder, which is far cheaper for our few primitive shapes; without a dynamic
// body in the world Bullet's collision detection does not run at all, and the bounds of what
// moved are brought up to date only when a query needs them. Kinematic bodies, followers and
// static triggers never sleep.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/math/Space.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/OverlapFinder.h"
#include "engine/physics/Physics.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SceneObject;
class JointSet;
class Transform;

class BulletWorld : public ContactTracker::Resolver {
public:
    static constexpr uint32_t kNoSlot = 0xffffffffu;
    // Closer than this counts as touching (Bullet keeps contact points a little beyond zero).
    static constexpr float kTouchSlop = 0.01f;
    // A dynamic body below this height, or this far out, has fallen out of the world.
    static constexpr float kFallLimit = -500.0f;
    static constexpr float kWorldRadius = 10000.0f;
    // Casts longer than this are cut to it (Bullet works in single precision).
    static constexpr float kMaxCastDistance = 100000.0f;
    // How far ahead, in half sizes of a moving body, its broadphase bounds reach.
    static constexpr float kBoundsPrediction = 2.0f;

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Slots live as long as their component (the first join makes one); joining and leaving
    // physics happen in between.
    void JoinCollider(Collider& collider, PhysicsWorld& owner);
    void LeaveCollider(Collider& collider);
    void ReleaseCollider(Collider& collider);
    void JoinBody(Rigidbody& body, PhysicsWorld& owner);
    void LeaveBody(Rigidbody& body);
    void ReleaseBody(Rigidbody& body);

    // A collider's shape or trigger flag, or a body's settings, changed: the next sync looks at
    // every slot (otherwise it looks only at those whose transform moved).
    void SomethingChanged() { changed_ = true; }

    Rigidbody* AttachedBody(const Collider& collider) const;
    Vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const Vec3& velocity);
    Vec3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const Vec3& velocity);
    bool IsSimulated(const Rigidbody& body) const;
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // The phase, in this order: Sync; then Step for each substep (or Detect when there is none);
    // then WriteBack.
    void Sync();
    void Step(int index, int count, float seconds, ContactTracker& contacts);
    void Detect(ContactTracker& contacts);
    void WriteBack();

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    RaycastHit& hit);
    size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, bool includeTriggers);

    Collider* Resolve(ContactTracker::ColliderId id) const override;
    size_t JoinedColliderCount() const { return joinedColliders_.size(); }
    size_t JoinedBodyCount() const { return joinedBodies_.size(); }

    // ---- Joints (JointSet.h): the only hook they need. ----------------------------------------
    // The Bullet body of a rigid body while it is in the dynamics world (else nullptr), and the
    // offset of its shape from its object's origin.
    btRigidBody* SimulatedBody(const Rigidbody& body, btTransform* offset) const;
    JointSet& Joints() { return *joints_; }
    // ---- End of joints. ------------------------------------------------------------------------

private:
    enum class Presence : uint8_t { None, Static, Follower, Child };
    // What a Bullet object is (user index 2).
    enum Role : int { kRoleCollider = 0, kRoleBody = 1, kRoleInert = 2, kRoleProbe = 3 };

    // Slots start a cache line and keep what a phase reads for every member in their first lines
    // (for a static moved by hand: the first three, up to its pose), what only changes and
    // queries need after it.
    struct alignas(kCacheLine) ColliderSlot {
        Transform* transform = nullptr;  // the collider's (kept, so as not to ask each phase)
        uint32_t body = kNoSlot;         // the body it moves with (Follower, Child)
        uint32_t generation = 1;
        Presence presence = Presence::None;
        bool trigger = false;           // present as a trigger
        bool awake = false;             // a static solid that looks around this phase (moved or new)
        bool awakeListed = false;       // in awake_
        bool poseStale = false;         // a static moved since Bullet was last told (in staleStatics_)
        bool moving = false;            // a static kept with the finder's moving statics
        bool movedSinceList = false;    // a static moved since ListMembers
        uint8_t depth = kUnknownDepth;  // of its object, when at most kLineage (see SameLineage)
        uint32_t lookedAt = 0;          // the sync that last looked at it fully
        uint32_t member = kNoSlot;      // in the finder's statics, moving statics or movers
        Vec3 scale{0.0f};               // the lossy scale the shape was made with
        Vec3 center{0.0f};              // the collider's centre, as of the last full look
        // The ancestors of its object as of the last full look, nearest first.
        const Transform* lineage[3] = {nullptr, nullptr, nullptr};
        Vec3 end{0.0f};  // a capsule's upper end in its own frame (from `local`)
        btTransform pose = btTransform::getIdentity();      // as last given to Bullet (Static)
        OverlapFinder::Shape local;                         // the shape's kind and sizes, scale applied
        uint32_t follower = kNoSlot;                        // in followers_ (Follower)
        btTransform relative = btTransform::getIdentity();  // to its body (Follower, Child)
        Collider* collider = nullptr;                       // nullptr: the slot is free
        uint32_t listIndex = kNoSlot;                       // in joinedColliders_ while joined
        uint32_t shapeVersion = 0;                          // of the collider when the shape was made
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // Static and Follower
    };
    // What a sync reads and writes of a static moved by hand (see SyncCollider, PlaceCollider).
    static constexpr size_t kMovedStaticBytes = offsetof(ColliderSlot, pose) + sizeof(btTransform);
    static_assert(alignof(ColliderSlot) == kCacheLine && sizeof(ColliderSlot) % kCacheLine == 0,
                  "collider slots start a line each");
    static_assert(kMovedStaticBytes <= 3 * kCacheLine, "a moved static's sync reads three lines");
    static_assert(offsetof(ColliderSlot, end) < kMovedStaticBytes &&
                      offsetof(ColliderSlot, lineage) < kMovedStaticBytes,
                  "all that a moved static's sync reads comes before the end of its pose");

    static constexpr int kLineage = 3;
    static constexpr uint8_t kUnknownDepth = 0xff;

    // What a phase reads of every moving body comes first (three cache lines, as slots start a
    // line: the flags and the transform's pose, then the pose and the pose before), the rest
    // after it. A sync writes only the first line of a body that moved.
    struct alignas(kCacheLine) BodySlot {
        Transform* transform = nullptr;  // the body's
        bool inWorld = false;            // the btRigidBody is in the dynamics world
        bool kinematic = true;           // as last built
        bool poseChanged = true;         // in the last step (its colliders' finder entries are stale)
        bool plainOffset = true;         // the offset is none
        bool dirty = false;              // the compound or the settings must be rebuilt
        bool parked = false;             // fell out of the world
        int riders = 0;                  // solid colliders on its own object (see ListLooks)
        Vec3 scale{0.0f};                // the lossy scale of its object at the last sync
        Vec3 targetPosition{0.0f};       // the transform's pose now (see Target)
        Quat targetRotation = IdentityQuat();
        // Kinematic, in the world: the pose of its shape now and at the start of the last step.
        // Bullet is told only before a simulated step or a query (see FlushKinematic).
        btTransform pose = btTransform::getIdentity();
        btTransform previous = btTransform::getIdentity();
        btTransform offset = btTransform::getIdentity();  // of the shape from the body's origin
        btTransform from = btTransform::getIdentity();    // kinematic: the pose at the phase start
        std::unique_ptr<btRigidBody> body;
        std::vector<uint32_t> children;  // collider slots, in compound child order
        Rigidbody* rigidbody = nullptr;  // nullptr: the slot is free
        uint32_t generation = 1;
        uint32_t listIndex = kNoSlot;  // in joinedBodies_ while joined
        uint32_t settingsVersion = 0;
        int depth = 0;                      // of its object in the hierarchy
        uint32_t skeleton = kNoSlot;        // the body that stands for its skeleton (itself when alone)
        int followers = 0;                  // triggers that follow it
        uint32_t kinematicIndex = kNoSlot;  // in kinematics_
        std::unique_ptr<btCompoundShape> compound;  // with several colliders
        Vec3 writtenPosition{0.0f};                 // dynamic: the transform after the last write-back
        Quat writtenRotation = IdentityQuat();
    };
    // What a step reads of every kinematic body (see PrefetchBody, MoveKinematic, Target).
    static constexpr size_t kBodyStepBytes = offsetof(BodySlot, previous) + sizeof(btTransform);
    static_assert(alignof(BodySlot) == kCacheLine && sizeof(BodySlot) % kCacheLine == 0,
                  "body slots start a line each");
    static_assert(kBodyStepBytes <= 3 * kCacheLine, "a step reads three lines of a body");
    static_assert(WithinLines(offsetof(BodySlot, targetRotation), sizeof(Quat), 0) &&
                      WithinLines(offsetof(BodySlot, targetPosition), sizeof(Vec3), 0) &&
                      WithinLines(offsetof(BodySlot, scale), sizeof(Vec3), 0) &&
                      WithinLines(offsetof(BodySlot, riders), sizeof(int), 0),
                  "a sync of a moved kinematic body reads and writes its first line only");

    // What the finder's entry of a collider on a kinematic body needs at each step, in the
    // finder's order (the entries of one body together, bodies in the order of kinematics_).
    struct MoverPart {
        uint32_t slot;  // the collider
        uint32_t body;
        bool onBody;  // the body's only solid collider: where the body is, it is
        Vec3 end;     // a capsule's upper end in its own frame (the lower one is opposite)
    };

    class PairFilter;
    class Dispatcher;
    // Whether a Bullet object is (part of) a dynamic body: only such pairs are Bullet's.
    bool IsDynamicObject(const btCollisionObject& object) const;
    bool IsBulletPair(const btCollisionObject& a, const btCollisionObject& b) const {
        return (IsDynamicObject(a) || IsDynamicObject(b)) && !SameSkeleton(a, b);
    }
    // The body slot a Bullet object belongs to (a body, or a trigger following one), or kNoSlot.
    static uint32_t BodyOf(const btCollisionObject& object);
    // Whether two objects belong to different bodies of one skeleton: bodies held together by
    // joints (directly or through others) that keep them apart never pair.
    bool SameSkeleton(const btCollisionObject& a, const btCollisionObject& b) const;
    // Works out the skeletons from the joints that hold now.
    void MarkSkeletons();
    class HitCollector;

    static ContactTracker::ColliderId IdOf(uint32_t slot, uint32_t generation) {
        return (static_cast<uint64_t>(slot) << 32) | generation;
    }

    uint32_t AllocateCollider(Collider& collider);
    uint32_t AllocateBody(Rigidbody& body);
    // `known`: the body the collider moves with now (kNoSlot: none), tried first.
    uint32_t FindOwnerBody(const SceneObject& object, uint32_t known) const;
    // `all`: after a join, a leave or a change, not only a move.
    void SyncBody(uint32_t slot, bool all);
    // `full`: look at everything (after a join, a leave or a change), not only at a move.
    void SyncCollider(uint32_t slot, bool full);
    // Where a collider whose shape and body stay the same now is.
    void PlaceCollider(uint32_t slot, const btTransform& pose, const btTransform& relative);
    // Whether the collider's object hangs where it did at its last full look (so that the body
    // it moves with is the same, as long as no body came or went).
    bool SameLineage(const ColliderSlot& s) const;
    static void RecordLineage(ColliderSlot& s);
    // The colliders a sync looks at when only transforms moved: all but the solid colliders on
    // their body's own object (riders), which go with the body.
    void ListLooks();
    // A static solid looks around in the next phase.
    void Awaken(uint32_t slot);
    void Attach(uint32_t slot, Presence presence, uint32_t body);
    void Detach(uint32_t slot);
    void DetachAll(uint32_t body);
    void MarkDirty(uint32_t body);
    void Rebuild(uint32_t body);
    void TakeOut(uint32_t body);
    void WakeTouching(const btCollisionObject& object);
    void Park(uint32_t body, const Vec3& where);
    void PlaceFollowers();
    // Gives Bullet the poses of the kinematic bodies (and their followers) when it is behind.
    void FlushKinematic();
    // The pose a kinematic body takes in a step, kept on our side.
    static void MoveKinematic(BodySlot& body, const btTransform& to);
    // Sets going the loads of what a step reads of a body.
    static void PrefetchBody(const BodySlot& body);
    void ApplyForces(float seconds);
    void Gather(ContactTracker& contacts);
    // The finder's lists: who takes part (after joins, leaves and rebuilds) and where movers are.
    void ListMembers();
    OverlapFinder::Entry MemberEntry(uint32_t slot, const btTransform& pose) const;
    // Moves an entry's shape to a new pose (its kind and sizes stay).
    void PlaceEntry(OverlapFinder::Entry& entry, const btTransform& pose, const Vec3& end) const;
    // Brings the finder's entries of the movers of kinematics_[k], from movers_[cursor] on, up
    // to date; returns the cursor past them.
    size_t PlaceMovers(size_t k, size_t cursor, std::vector<OverlapFinder::Entry>& entries);
    // Moves every kinematic body with `move(slot, targetPose)` and places its finder entries.
    template <typename Move>
    void MoveKinematics(Move&& move);
    void FindOwnPairs(ContactTracker& contacts);
    void FlushForQuery();
    // Gives Bullet the poses of the statics moved since it was last told.
    void FlushStatics();
    bool KinematicVelocity(const BodySlot& body, btVector3& linear, btVector3& angular) const;
    // Where the body's object is, from its Bullet pose (or its target before it has one).
    static btTransform BodyPose(const BodySlot& body);
    // Where the body's transform was at the last sync.
    static btTransform Target(const BodySlot& body);
    void TouchingColliders(btCollisionShape& shape, const Vec3& center, bool includeTriggers, float slop,
                           std::vector<uint32_t>& out);
    // The collider behind a Bullet object (and a compound child index), or kNoSlot.
    uint32_t ColliderAt(const btCollisionObject* object, int childIndex) const;
    bool IsSelectable(const btCollisionObject* object, bool includeTriggers) const;
    void FillHit(uint32_t slot, const btVector3& point, const btVector3& normal, float distance,
                 RaycastHit& hit) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    // Exact algorithms for sphere-box pairs, in both orders (the general convex solver is slower
    // and, against long boxes, loses touching pairs now and then).
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btCompoundShape> emptyShape_;  // held by bodies between rebuilds

    std::vector<ColliderSlot> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::vector<uint32_t> joinedColliders_;
    std::vector<BodySlot> bodies_;
    std::vector<uint32_t> freeBodies_;
    std::vector<uint32_t> joinedBodies_;
    std::unordered_map<const SceneObject*, uint32_t> bodyByObject_;
    std::vector<uint32_t> dirtyBodies_;
    std::vector<uint32_t> writeOrder_;  // dynamic bodies, parents before children
    bool skeletons_ = false;            // some joint keeps its bodies apart
    OverlapFinder finder_{kTouchSlop};
    std::vector<MoverPart> movers_;     // colliders on kinematic bodies in the world
    std::vector<uint32_t> kinematics_;  // kinematic bodies in the world
    std::vector<uint32_t> dynamics_;    // dynamic bodies, in the world or not
    std::vector<uint32_t> followers_;   // collider slots that follow a body (triggers)
    bool moversFresh_ = true;           // the movers' finder entries were listed afresh
    std::vector<uint32_t> staleStatics_;
    bool membersStale_ = true;  // something joined, left or was rebuilt since ListMembers
    struct Look {
        uint32_t slot;
        const Transform* transform;
    };
    std::vector<Look> looks_;         // see ListLooks
    bool looksStale_ = true;          // a collider came, went or changed its presence
    std::vector<uint32_t> awake_;     // static solids that look around (ColliderSlot::awake)
    std::vector<uint32_t> scratch_;   // awake_ while a sync walks it; riders of a rescaled body
    std::vector<uint32_t> rescaled_;  // bodies with riders whose scale changed in this sync
    uint32_t syncCount_ = 0;

    // Queries.
    btSphereShape probeShape_{0.5f};
    btCollisionObject probe_;
    std::vector<uint32_t> excluded_;
    std::vector<uint32_t> found_;
    float kinematicStep_ = 0.0f;   // > 0: the last step only looked for contacts, over these seconds
    uint64_t syncedEpoch_ = 0;     // transforms changed since the last sync are marked at least this
    bool pending_ = false;         // something joined or changed since the last sync
    bool aabbsStale_ = false;      // bodies moved since Bullet last updated their bounds
    bool kinematicStale_ = false;  // kinematic bodies moved since Bullet was last told
    bool changed_ = true;          // a shape, trigger flag or body setting changed since the last sync

    std::unique_ptr<JointSet> joints_;  // joints: after world_, so that it goes first
};

}  // namespace engine
