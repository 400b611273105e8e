// Our own overlap tests of static and kinematic colliders: the exact test of each pair of shapes
// right at the touching distance, and, through whole worlds, colliders that only an exact test
// or the grid's special cases get right (turned boxes, capsules, colliders too large for the
// grid, pairs spanning many cells), and a jumbled crowd checked against testing every pair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/OverlapFinder.h"

namespace physicstest {
namespace {

using engine::OverlapFinder;
using engine::Vec3;
using Shape = OverlapFinder::Shape;

constexpr float kSlop = 0.01f;

Shape SphereAt(const Vec3& c, float r) {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}
// A box turned about y by `yaw` degrees.
Shape BoxAt(const Vec3& c, const Vec3& half, float yaw = 0.0f) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = c;
    s.half = half;
    const float a = glm::radians(yaw);
    s.axes[0] = Vec3(std::cos(a), 0, -std::sin(a));
    s.axes[1] = Vec3(0, 1, 0);
    s.axes[2] = Vec3(std::sin(a), 0, std::cos(a));
    return s;
}
Shape CapsuleAt(const Vec3& a, const Vec3& b, float r) {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.center = 0.5f * (a + b);
    s.end0 = a;
    s.end1 = b;
    s.radius = r;
    return s;
}
Shape GroundAt(float height) {
    Shape s;
    s.kind = Shape::Kind::Plane;
    s.center = Vec3(0, height, 0);
    return s;
}

TEST(OverlapShapes, EachPairTouchesWithinTheSlopAndNotBeyond) {
    const float r2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        Shape a, b;
        bool touching;
    };
    const Case cases[] = {
        {"spheres just within", SphereAt(Vec3(0), 0.5f), SphereAt(Vec3(1.005f, 0, 0), 0.5f), true},
        {"spheres just beyond", SphereAt(Vec3(0), 0.5f), SphereAt(Vec3(1.02f, 0, 0), 0.5f), false},
        {"sphere on a face", BoxAt(Vec3(0), Vec3(1)), SphereAt(Vec3(0, 1.505f, 0), 0.5f), true},
        // Beside a corner the box's bounds reach the sphere, the box does not.
        {"sphere off a corner", BoxAt(Vec3(0), Vec3(1)), SphereAt(Vec3(1.4f, 1.4f, 1.4f), 0.6f), false},
        {"sphere at a corner", BoxAt(Vec3(0), Vec3(1)), SphereAt(Vec3(1.3f, 1.3f, 1.3f), 0.6f), true},
        {"sphere inside a box", BoxAt(Vec3(0), Vec3(3)), SphereAt(Vec3(1, 0, 0), 0.2f), true},
        // A box turned 45 degrees reaches sqrt 2 along x.
        {"sphere by a turned box", BoxAt(Vec3(0), Vec3(1), 45.0f), SphereAt(Vec3(r2 + 0.295f, 0, 0), 0.3f),
         true},
        {"sphere off a turned box's flat", BoxAt(Vec3(0), Vec3(1), 45.0f),
         SphereAt(Vec3(1.2f, 0, 1.2f), 0.3f), false},
        {"sphere by a capsule's side", CapsuleAt(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f),
         SphereAt(Vec3(0.805f, 0.7f, 0), 0.3f), true},
        {"sphere past a capsule's cap", CapsuleAt(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.5f),
         SphereAt(Vec3(0.6f, 1.6f, 0), 0.3f), false},
        {"crossed capsules", CapsuleAt(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.2f),
         CapsuleAt(Vec3(0, 0.405f, -2), Vec3(0, 0.405f, 2), 0.2f), true},
        {"crossed capsules apart", CapsuleAt(Vec3(-2, 0, 0), Vec3(2, 0, 0), 0.2f),
         CapsuleAt(Vec3(0, 0.43f, -2), Vec3(0, 0.43f, 2), 0.2f), false},
        {"parallel capsules", CapsuleAt(Vec3(0, -1, 0), Vec3(0, 1, 0), 0.3f),
         CapsuleAt(Vec3(0.605f, -5, 0), Vec3(0.605f, 0, 0), 0.3f), true},
        {"capsule along a face", BoxAt(Vec3(0), Vec3(1)),
         CapsuleAt(Vec3(-3, 1.305f, 0), Vec3(3, 1.305f, 0), 0.3f), true},
        {"capsule above a face", BoxAt(Vec3(0), Vec3(1)),
         CapsuleAt(Vec3(-3, 1.35f, 0), Vec3(3, 1.35f, 0), 0.3f), false},
        // A slanted capsule whose ends are far out but whose middle passes an edge.
        {"capsule past an edge", BoxAt(Vec3(0), Vec3(1)),
         CapsuleAt(Vec3(-2, 1.2f, 4), Vec3(4, 1.2f, -2), 0.25f), true},
        {"capsule clear of an edge", BoxAt(Vec3(0), Vec3(1)),
         CapsuleAt(Vec3(-2, 1.3f, 4), Vec3(4, 1.3f, -2), 0.25f), false},
        {"boxes face to face", BoxAt(Vec3(0), Vec3(1)), BoxAt(Vec3(2.005f, 0, 0), Vec3(1)), true},
        {"boxes apart", BoxAt(Vec3(0), Vec3(1)), BoxAt(Vec3(2.05f, 0, 0), Vec3(1)), false},
        // A turned box's edge points at the other's face: sqrt 2 + 1 between the centres.
        {"edge to face", BoxAt(Vec3(0), Vec3(1)), BoxAt(Vec3(1 + r2 + 0.005f, 0, 0), Vec3(1), 45.0f), true},
        {"edge off a face", BoxAt(Vec3(0), Vec3(1)), BoxAt(Vec3(1 + r2 + 0.03f, 0, 0), Vec3(1), 45.0f),
         false},
        // The ground is a half-space: what is below it is inside it.
        {"sphere on the ground", GroundAt(0), SphereAt(Vec3(3, 0.505f, -7), 0.5f), true},
        {"sphere above the ground", GroundAt(0), SphereAt(Vec3(3, 0.55f, -7), 0.5f), false},
        {"box below the ground", GroundAt(0), BoxAt(Vec3(0, -20, 0), Vec3(1)), true},
        {"turned box above the ground", GroundAt(1), BoxAt(Vec3(0, 2.2f, 0), Vec3(1), 45.0f), false},
        {"capsule's low end on the ground", GroundAt(0), CapsuleAt(Vec3(0, 0.3f, 0), Vec3(2, 3, 0), 0.3f),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlapFinder::Touching(c.a, c.b, kSlop), c.touching);
        EXPECT_EQ(OverlapFinder::Touching(c.b, c.a, kSlop), c.touching);  // either order
    }
}

class PhysicsOverlaps : public PhysicsTest {};

TEST_F(PhysicsOverlaps, TurnedBoxesAndCapsulesAreMetExactly) {
    // A zone turned 45 degrees: the sphere starts in the corner of its bounds, outside the box.
    engine::SceneObject& zone = Make("Zone", Vec3(0));
    zone.GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    Box(zone, Vec3(2), true);
    Listen(zone);
    engine::SceneObject& ball = Make("Ball", Vec3(1.2f, 0, 1.2f), BodyKind::Kinematic);
    Sphere(ball, 0.3f);
    // A capsule on a body, lying along x, crossing the zone's far corner.
    engine::SceneObject& rod = Make("Rod", Vec3(0, 0, -3), BodyKind::Kinematic);
    auto& capsule = rod.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.2f);
    capsule.SetHeight(4.0f);
    capsule.SetAxis(engine::CapsuleAxis::X);
    Step(2);
    EXPECT_EQ(Take(), Lines{});
    ball.GetTransform().SetPosition(Vec3(0.8f, 0, 0.8f));  // now within the turned box
    rod.GetTransform().SetPosition(Vec3(0, 0, -1.5f));     // the corner is at z = -sqrt 2
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone: TriggerEnter Ball", "Zone: TriggerEnter Rod"}));
    // Turning the rod upright takes it off the corner.
    rod.GetTransform().SetEulerAngles(Vec3(0, 0, 90));
    rod.GetTransform().SetPosition(Vec3(0, 0, -1.65f));
    Step();
    EXPECT_EQ(Take(), Lines{"Zone: TriggerExit Rod"});
}

TEST_F(PhysicsOverlaps, AColliderTooLargeForTheGridMeetsMoversAndTwoStaticsNeverMeet) {
    // A zone kilometres wide (too large for the grid), a static bar inside it that it must not
    // pair with, and a long mover that lies along the bar over many cells.
    engine::SceneObject& world = Make("World", Vec3(0));
    Box(world, Vec3(4000.0f, 1.0f, 4000.0f), true);
    engine::SceneObject& bar = Make("Bar", Vec3(0));
    Box(bar, Vec3(300.0f, 1.0f, 1.0f));
    Listen(world);
    Listen(bar);
    engine::SceneObject& walker = Make("Walker", Vec3(1500, 10, 1500), BodyKind::Kinematic);
    Sphere(walker, 0.5f);
    engine::SceneObject& beam = Make("Beam", Vec3(0, 3, 0), BodyKind::Kinematic);
    Box(beam, Vec3(280.0f, 1.0f, 1.0f));
    Step();
    EXPECT_EQ(Take(), Lines{});
    walker.GetTransform().SetPosition(Vec3(1500, 0, 1500));
    beam.GetTransform().SetPosition(Vec3(0, 0.5f, 0));
    Step(3);
    EXPECT_EQ(Take(),
              (Lines{"World: TriggerEnter Walker", "World: TriggerEnter Beam", "Bar: CollisionEnter Beam"}));
    walker.GetTransform().SetPosition(Vec3(2100, 0, 0));
    beam.GetTransform().SetPosition(Vec3(0, 3, 0));
    Step();
    EXPECT_EQ(Take(),
              (Lines{"World: TriggerExit Walker", "World: TriggerExit Beam", "Bar: CollisionExit Beam"}));
}

TEST_F(PhysicsOverlaps, StaticsMovedByHandMeetMoversExactlyAndNeverEachOther) {
    // Two static zones carried by hand every frame across a kinematic post, overlapping each
    // other all the way, and a static floor moved with them, kilometres wide (too large for the
    // grid). Then they rest, and a newcomer makes the lists anew: they still meet what they
    // touch, and nothing else.
    engine::SceneObject& post = Make("Post", Vec3(0), BodyKind::Kinematic);
    Box(post, Vec3(1, 4, 1));
    engine::SceneObject& a = Make("A", Vec3(-6, 0, 0));
    Sphere(a, 1.0f, true);
    engine::SceneObject& b = Make("B", Vec3(-6.5f, 0, 0));
    Box(b, Vec3(2.0f));
    engine::SceneObject& floor = Make("Floor", Vec3(0, -10, 0));
    Box(floor, Vec3(3000.0f, 1.0f, 3000.0f), true);
    Listen(a);
    Listen(b);
    Listen(floor);
    Step();
    EXPECT_EQ(Take(), Lines{});
    Lines seen;
    for (int frame = 1; frame <= 24; ++frame) {
        const float x = -6.0f + 0.5f * static_cast<float>(frame);
        a.GetTransform().SetPosition(Vec3(x, 0, 0));
        b.GetTransform().SetPosition(Vec3(x - 0.5f, 0, 0));
        floor.GetTransform().SetPosition(Vec3(0, frame == 12 ? 0.0f : -10.0f, 0));
        Step();
        for (const std::string& line : Take()) seen.push_back(std::to_string(frame) + " " + line);
    }
    // A (radius 1) reaches the post's face at x = -0.5 from x = -1.5, B (half size 1) from -1.5,
    // half a metre behind; both leave at 1.5 past the far face.
    EXPECT_EQ(seen,
              (Lines{"9 A: TriggerEnter Post", "10 B: CollisionEnter Post", "12 Floor: TriggerEnter Post",
                     "13 Floor: TriggerExit Post", "16 A: TriggerExit Post", "17 B: CollisionExit Post"}));

    a.GetTransform().SetPosition(Vec3(0, 0, 0));
    Step();
    EXPECT_EQ(Take(), Lines{"A: TriggerEnter Post"});
    for (const char* name : {"Newcomer", "Second newcomer"}) {
        Step(2);
        Sphere(Make(name, Vec3(50, 0, 0)), 0.5f);
    }
    Step(2);
    EXPECT_EQ(Take(), Lines{});
    post.GetTransform().SetPosition(Vec3(20, 0, 0));
    Step();
    EXPECT_EQ(Take(), Lines{"A: TriggerExit Post"});
    post.GetTransform().SetPosition(Vec3(5.5f, 0, 0));
    Step();
    EXPECT_EQ(Take(), Lines{"B: CollisionEnter Post"});
}

TEST_F(PhysicsOverlaps, AMoverThatKeepsToItsCellMeetsTheStaticsAsTheyAreNow) {
    // A kinematic sphere creeping about inside one cell while the statics around it are switched
    // off, grown and added: at each step it touches exactly those that reach it, with more
    // statics in its cell than a mover keeps from step to step and with fewer.
    engine::SceneObject& mover = Make("Mover", Vec3(1.0f, 0, 1.0f), BodyKind::Kinematic);
    Sphere(mover, 0.3f);
    struct Post {
        engine::BoxCollider* box;
        Vec3 half;
    };
    std::vector<Post> posts;
    for (int i = 0; i < 12; ++i) {
        // Alternately near enough to touch and too far, all in the mover's cell.
        const float a = 0.5236f * static_cast<float>(i), d = i % 2 == 0 ? 0.35f : 0.7f;
        engine::SceneObject& o =
            Make("Post" + std::to_string(i), Vec3(1.0f + d * std::cos(a), 0, 1.0f + d * std::sin(a)));
        posts.push_back({&Box(o, Vec3(0.2f), i % 3 == 0), Vec3(0.1f)});
    }
    int frame = 0;
    auto stepAndCheck = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int i = 0; i < 3; ++i, ++frame) {
            const Vec3 at(1.0f + 0.01f * static_cast<float>(frame % 7), 0, 1.0f);
            mover.GetTransform().SetPosition(at);
            Step();
            size_t expected = 0;
            for (const Post& p : posts) {
                if (p.box->IsEnabled() &&
                    OverlapFinder::Touching(SphereAt(at, 0.3f),
                                            BoxAt(p.box->GetSceneObject().GetTransform().Position(), p.half),
                                            kSlop))
                    ++expected;
            }
            EXPECT_EQ(Module().ContactCount(), expected);
        }
    };
    stepAndCheck("twelve posts, six touching");
    posts[0].box->SetEnabled(false);
    stepAndCheck("a touching post switched off");
    posts[1].box->SetSize(Vec3(1.0f));
    posts[1].half = Vec3(0.5f);
    stepAndCheck("a far post grown until it touches");
    for (int i = 3; i < 9; ++i) posts[static_cast<size_t>(i)].box->SetEnabled(false);
    stepAndCheck("five posts left");
    engine::SceneObject& late = Make("Late", Vec3(1.0f, 0, 1.35f));
    posts.push_back({&Box(late, Vec3(0.2f)), Vec3(0.1f)});
    stepAndCheck("a post added");
    posts[4].box->SetEnabled(true);
    stepAndCheck("a touching post switched on again");
}

TEST_F(PhysicsOverlaps, ACrowdOfMoversOfEverySizeMeetsExactlyThePairsThatTestingEveryPairFinds) {
    // Kinematic spheres from a fifth of a metre to one too large for the grid, jumbled about
    // the origin (cells on both sides of zero) frame after frame, among static boxes and a
    // static sphere moved by hand: the pairs found are those that testing every pair of shapes
    // finds (never two statics, never one body with itself).
    struct Member {
        engine::SceneObject* object;
        Shape shape;
        bool isStatic;
    };
    std::vector<Member> members;
    uint32_t seed = 12345u;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    auto somewhere = [&] { return Vec3(next(-14, 14), next(-1, 1), next(-14, 14)); };
    for (int i = 0; i < 60; ++i) {
        const float radius = i == 0 ? 40.0f : (i % 4 == 0 ? next(1.5f, 3.5f) : next(0.2f, 0.9f));
        engine::SceneObject& o = Make("Mover" + std::to_string(i), somewhere(), BodyKind::Kinematic);
        Sphere(o, radius, i % 3 == 0);
        members.push_back({&o, SphereAt(Vec3(0), radius), false});
    }
    for (int i = 0; i < 12; ++i) {
        const Vec3 size(next(0.5f, 9.0f), next(0.5f, 3.0f), next(0.5f, 9.0f));
        engine::SceneObject& o = Make("Static" + std::to_string(i), somewhere());
        Box(o, size, i % 2 == 0);
        members.push_back({&o, BoxAt(Vec3(0), 0.5f * size), true});
    }
    engine::SceneObject& carried = Make("Carried", Vec3(0));
    Sphere(carried, 1.2f, true);
    members.push_back({&carried, SphereAt(Vec3(0), 1.2f), true});

    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (Member& m : members) {
            if (!m.isStatic || m.object == &carried) m.object->GetTransform().SetPosition(somewhere());
            m.shape.center = m.object->GetTransform().Position();
        }
        Step();
        size_t expected = 0;
        for (size_t i = 0; i < members.size(); ++i) {
            for (size_t j = i + 1; j < members.size(); ++j) {
                if (members[i].isStatic && members[j].isStatic) continue;
                if (OverlapFinder::Touching(members[i].shape, members[j].shape, kSlop)) ++expected;
            }
        }
        EXPECT_GT(expected, 20u);
        EXPECT_EQ(Module().ContactCount(), expected);
    }
}

}  // namespace
}  // namespace physicstest
