// Queries: sphere casts (hits, misses, what the sphere starts in, triggers), rays and sphere
// overlaps, on a small level: a ground, an enemy on it, a trigger zone, a wall and a player
// further along +Z, and a gate whose two colliders belong to one body.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;

// Builds one small level in the constructor and runs sphere casts, rays and sphere overlaps
// against it through the static physics calls. The tests share the layout, so the expected
// distances follow from the positions and sizes set here, and moving an object changes the numbers
// in several tests. Each test gets its own copy of the level and may alter it.
class PhysicsQueries : public PhysicsTest {
protected:
    PhysicsQueries() {
        Make("Ground", Vec3(0)).AddComponent<engine::GroundCollider>();
        engine::SceneObject& enemy = Make("Enemy", Vec3(0, 1, 0), BodyKind::Kinematic);
        enemy.AddComponent<engine::CapsuleCollider>();  // radius 0.5, height 2
        Box(Make("Zone", Vec3(0, 1, 10)), Vec3(4), true);
        wall = &Make("Wall", Vec3(0, 1, 20));
        Box(*wall, Vec3(4, 4, 1));  // its near face at z = 19.5
        Sphere(Make("Player", Vec3(0, 1, 40), BodyKind::Kinematic), 0.5f);
        engine::SceneObject& gate = Make("Gate", Vec3(10, 1, 30), BodyKind::Kinematic);
        // Post and Bar have no body of their own; the kinematic one on their parent serves both.
        Box(Make("Post", Vec3(9, 1, 30), BodyKind::None, &gate.GetTransform()), Vec3(1));
        Box(Make("Bar", Vec3(11, 1, 30), BodyKind::None, &gate.GetTransform()), Vec3(1));
        // One frame passes, so the level is older than whatever a test adds afterwards.
        Step();
    }
    static std::string NameOf(const RaycastHit& hit) { return hit.object ? hit.object->Name() : "?"; }

    engine::SceneObject* wall = nullptr;
};

TEST_F(PhysicsQueries, SphereCastFindsTheNearestSolidColliderPastWhatItStartsIn) {
    // The distance is how far the sphere's centre travels, not how far away the surface is.
    struct Case {
        const char* name;
        Vec3 origin;
        float radius;
        Vec3 direction;
        float maxDistance;
        const char* hits;  // "" for a miss
        float distance;
    };
    // Expected distance is near face minus start minus radius: the wall gives 19.5 - 0 - 1 = 18.5,
    // the player 39.5 - 20 - 0.5 = 19, the bar 29.5 - 25 - 0.2 = 4.3. The wide sphere's direction
    // has length 2 and still gives 19.5 - 10 = 9.5, so distances don't depend on the direction's
    // length.
    const Case cases[] = {
        // The enemy's own capsule and the ground hold the sphere at its start; the zone is a trigger.
        {"past the start and the trigger", Vec3(0, 1, 0), 1.0f, Vec3(0, 0, 1), 500.0f, "Wall", 18.5f},
        {"a wide sphere", Vec3(0, 1, 0), 10.0f, Vec3(0, 0, 2), 500.0f, "Wall", 9.5f},
        {"too short", Vec3(0, 1, 0), 1.0f, Vec3(0, 0, 1), 10.0f, "", 0.0f},
        {"the other way", Vec3(0, 1, 0), 1.0f, Vec3(0, 0, -1), 500.0f, "", 0.0f},
        {"from inside the wall", Vec3(0, 1, 20), 0.5f, Vec3(0, 0, 1), 500.0f, "Player", 19.0f},
        {"one collider of a body", Vec3(11, 1, 25), 0.2f, Vec3(0, 0, 1), 500.0f, "Bar", 4.3f},
        {"its other collider", Vec3(9, 1, 25), 0.2f, Vec3(0, 0, 1), 500.0f, "Post", 4.3f},
        {"a zero direction", Vec3(0, 1, 0), 1.0f, Vec3(0), 500.0f, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance);
        ASSERT_EQ(found, *c.hits != 0) << NameOf(hit);
        // A miss ends here, so the distance of 0 in those rows is never compared.
        if (!found) continue;
        EXPECT_EQ(NameOf(hit), c.hits);
        EXPECT_EQ(hit.collider, hit.object->Get<engine::Collider>());
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
        // The point lies on the surface, one radius ahead of the stopped centre: 0 + 18.5 + 1 =
        // 19.5 for the wall.
        EXPECT_NEAR(hit.point.z, c.origin.z + c.distance + c.radius, 0.02f);
    }
}

TEST_F(PhysicsQueries, SphereCastSeesCollidersThatJoinedThisFrameAndNotThoseThatLeft) {
    RaycastHit hit;
    // No step follows, so the cast itself must take in the new box. Its near face is at 4.5, which
    // leaves 3.5 for a sphere of radius 1.
    Box(Make("Crate", Vec3(0, 1, 5)));
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 1, 0), 1.0f, Vec3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Crate");
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
    // Two ways of leaving are covered, an inactive object and a disabled collider, again without a
    // step before the next cast.
    hit.object->SetActive(false);
    wall->Get<engine::Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 1, 0), 1.0f, Vec3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Player");
}

TEST_F(PhysicsQueries, RaycastStopsAtTheFirstSurfaceOutsideItsOrigin) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));  // starts inside the enemy
    EXPECT_EQ(NameOf(hit), "Wall");
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(Vec3(5, 3, 5), Vec3(0, -1, 0), hit));
    EXPECT_EQ(NameOf(hit), "Ground");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(Vec3(11, 1, 25), Vec3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Bar");
    // The collider sits on the child, yet the hit reports the parent's body.
    EXPECT_EQ(hit.rigidbody, hit.object->GetTransform().Parent()->GetSceneObject().Get<engine::Rigidbody>());
    // The wall is 19.5 away, beyond the limit of 15, and the trigger zone in between doesn't
    // count.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), hit, 15.0f));
}

TEST_F(PhysicsQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->Name());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 1, 5), 6.0f)), (Names{"Ground", "Enemy"}));
    // The zone's face is 3 from the centre and the enemy's surface 4.5, yet the zone comes last:
    // the order isn't by distance.
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 1, 5), 6.0f, true)), (Names{"Ground", "Enemy", "Zone"}));
    // Each box is 0.5 from the centre, within 0.6, while the ground is 1 below. Colliders of one
    // body are listed separately.
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(10, 1, 30), 0.6f)), (Names{"Post", "Bar"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 50, 5), 1.0f)), Names{});
}

}  // namespace
}  // namespace physicstest
