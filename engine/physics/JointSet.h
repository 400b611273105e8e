// JointSet: the Bullet side of the joints of one world. Internal to engine/physics (it names
// Bullet types). BulletWorld owns it and calls it from one marked place: after each sync (take
// hold where both bodies are simulated, let go where not) and whenever a body leaves the
// dynamics world (let go first, so that no constraint names a body Bullet no longer has).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class BulletWorld;
class Joint;

class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& world) : world_(world) {}
    ~JointSet();
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void Add(Joint& joint);
    void Remove(Joint& joint);
    bool IsHolding(const Joint& joint) const;
    // Takes hold or lets go as the bodies stand now.
    void Sync(BulletWorld& bullet);
    // Lets go of every joint that holds this body.
    void DropBody(const btRigidBody* body);
    size_t HoldingCount() const;
    // Calls `f(a, b)` with the Bullet bodies of each joint that holds them and keeps them from
    // colliding (not `enableCollision`).
    template <class F>
    void ForEachNonColliding(F&& f) const {
        for (const auto& e : entries_) {
            if (e.constraint && !e.collide) f(*e.a, *e.b);
        }
    }
    // A joint came or went since the last Sync.
    bool IsDirty() const { return dirty_; }

private:
    struct Entry {
        Joint* joint = nullptr;  // nullptr: a free entry
        std::unique_ptr<btTypedConstraint> constraint;
        btRigidBody* a = nullptr;
        btRigidBody* b = nullptr;
        bool collide = false;  // the held bodies may collide (the joint's enableCollision)
        bool framed = false;   // the frames below were measured
        btTransform frameA;    // in the joint object's space
        btTransform frameB;    // in the connected body object's space
    };
    void Release(Entry& e);

    btDiscreteDynamicsWorld& world_;
    std::vector<Entry> entries_;
    std::vector<int> free_;
    bool dirty_ = false;
};

}  // namespace engine
