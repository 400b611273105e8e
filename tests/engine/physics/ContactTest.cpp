// Contacts: which pairs are reported and as what, the order and count of the callbacks, the
// batch rules around disabling, deactivation and removal, run-time switches, re-parenting and
// fast movers. Every world is stepped at 1/60 s unless a case says otherwise.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Vec3;

class PhysicsContacts : public PhysicsTest {};

TEST_F(PhysicsContacts, EachPairKindEntersOnceAndExitsWhenApart) {
    struct Case {
        const char* name;
        BodyKind a, b;
        bool aTrigger, bTrigger;
        const char* kind;  // "Trigger", "Collision" or "" for a pair that is never reported
    };
    const Case cases[] = {
        {"static trigger, kinematic solid", BodyKind::None, BodyKind::Kinematic, true, false, "Trigger"},
        {"kinematic trigger, static solid", BodyKind::Kinematic, BodyKind::None, true, false, "Trigger"},
        {"two kinematic solids", BodyKind::Kinematic, BodyKind::Kinematic, false, false, "Collision"},
        {"kinematic solid, static solid", BodyKind::Kinematic, BodyKind::None, false, false, "Collision"},
        {"two kinematic triggers", BodyKind::Kinematic, BodyKind::Kinematic, true, true, "Trigger"},
        {"dynamic trigger, static solid", BodyKind::Dynamic, BodyKind::None, true, false, "Trigger"},
        {"two static solids", BodyKind::None, BodyKind::None, false, false, ""},
        {"static trigger, static solid", BodyKind::None, BodyKind::None, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        engine::SceneObject& a = Make("A", Vec3(0), c.a);
        engine::SceneObject& b = Make("B", Vec3(0.5f, 0, 0), c.b);
        if (c.a == BodyKind::Dynamic) Body(a).SetUseGravity(false);
        Box(a, Vec3(1), c.aTrigger);
        Box(b, Vec3(1), c.bTrigger);
        Listen(a);
        Listen(b);
        Step(3);
        std::string k = c.kind;
        if (k.empty()) {
            EXPECT_EQ(Take(), Lines{});
            continue;
        }
        EXPECT_EQ(Take(), (Lines{"A: " + k + "Enter B", "B: " + k + "Enter A"}));
        b.GetTransform().SetPosition(Vec3(5, 0, 0));
        Step(3);
        EXPECT_EQ(Take(), (Lines{"A: " + k + "Exit B", "B: " + k + "Exit A"}));
        EXPECT_EQ(Module().ContactCount(), 0u);
    }
}

TEST_F(PhysicsContacts, CallbacksGoToEveryComponentOfTheCollidersOwnObjectOnly) {
    engine::SceneObject& zone = Make("Zone", Vec3(0));
    Box(zone, Vec3(2), true);
    engine::SceneObject& hero = Make("Hero", Vec3(10, 0, 0), BodyKind::Kinematic);
    engine::SceneObject& feet = Make("Feet", Vec3(10, 0, 0), BodyKind::None, &hero.GetTransform());
    Sphere(feet, 0.5f);
    Listen(zone);
    Listen(zone);
    Listen(hero);  // the body's object, not the collider's: hears nothing
    Listen(feet);
    Step();
    hero.GetTransform().SetPosition(Vec3(0));
    Step();
    EXPECT_EQ(Take(),
              (Lines{"Zone: TriggerEnter Feet", "Zone: TriggerEnter Feet", "Feet: TriggerEnter Zone"}));
    Step(30);
    EXPECT_EQ(Take(), Lines{});  // staying inside says nothing more
}

TEST_F(PhysicsContacts, AColliderOfOneBodyNeverTouchesAnother) {
    engine::SceneObject& body = Make("Body", Vec3(0), BodyKind::Kinematic);
    Box(body);
    engine::SceneObject& arm = Make("Arm", Vec3(0.5f, 0, 0), BodyKind::None, &body.GetTransform());
    auto& armBox = Box(arm);
    Listen(body);
    Listen(arm);
    Step(2);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_EQ(armBox.AttachedRigidbody(), &Body(body));

    // Re-parented to the root the arm is a static collider, which the kinematic body touches.
    arm.GetTransform().SetParent(nullptr);
    Step();
    EXPECT_EQ(armBox.AttachedRigidbody(), nullptr);
    EXPECT_EQ(Take(), (Lines{"Body: CollisionEnter Arm", "Arm: CollisionEnter Body"}));
    arm.GetTransform().SetParent(&body.GetTransform());
    Step();
    EXPECT_EQ(Take(), (Lines{"Body: CollisionExit Arm", "Arm: CollisionExit Body"}));
}

TEST_F(PhysicsContacts, EachColliderOfABodyHasContactsOfItsOwn) {
    // One zone spans both hands of a body, a second only the right hand's way out.
    for (BodyKind kind : {BodyKind::Kinematic, BodyKind::Dynamic}) {
        SCOPED_TRACE(kind == BodyKind::Kinematic ? "kinematic" : "dynamic");
        FreshWorld();
        engine::SceneObject& zone = Make("Zone", Vec3(0));
        Box(zone, Vec3(4, 1, 1), true);
        engine::SceneObject& beyond = Make("Far", Vec3(4, 0, 0));
        Box(beyond, Vec3(1), true);
        Listen(zone);
        Listen(beyond);
        engine::SceneObject& walker = Make("Walker", Vec3(0, 0, 0), kind);
        if (kind == BodyKind::Dynamic) Body(walker).SetUseGravity(false);
        Sphere(Make("Left", Vec3(-1, 0, 0), BodyKind::None, &walker.GetTransform()), 0.3f);
        Sphere(Make("Right", Vec3(1, 0, 0), BodyKind::None, &walker.GetTransform()), 0.3f);
        Step();
        EXPECT_EQ(Take(), (Lines{"Zone: TriggerEnter Left", "Zone: TriggerEnter Right"}));
        walker.GetTransform().SetPosition(Vec3(2.5f, 0, 0));  // left at 1.5 (in), right at 3.5 (far)
        Step();
        EXPECT_EQ(Take(), (Lines{"Zone: TriggerExit Right", "Far: TriggerEnter Right"}));
        walker.GetTransform().SetPosition(Vec3(10, 0, 0));
        Step();
        EXPECT_EQ(Take(), (Lines{"Zone: TriggerExit Left", "Far: TriggerExit Right"}));
    }
}

// A volume that removes its own collider (or its object) on the first entry, with two
// colliders entering in the same frame.
TEST_F(PhysicsContacts, ASideMarkedForRemovalHearsNothingMoreInTheBatchButTheOtherSideDoes) {
    struct Case {
        const char* name;
        bool trigger;
        bool removeObject;
        const char* kind;
    };
    for (const Case& c : {Case{"trigger removes its collider", true, false, "Trigger"},
                          Case{"enemy removes itself", false, true, "Collision"}}) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        engine::SceneObject& target = Make("Target", Vec3(0));
        auto& volume = Box(target, Vec3(2), c.trigger);
        Listener& l = Listen(target);
        l.onEnter = [&, c](engine::Collider&) {
            if (c.removeObject)
                engine::Destroy(&target);
            else
                engine::Destroy(&volume);
        };
        engine::SceneObject& p1 = Make("P1", Vec3(0, 0, -5), BodyKind::Kinematic);
        engine::SceneObject& p2 = Make("P2", Vec3(0, 0, 5), BodyKind::Kinematic);
        Sphere(p1, 0.3f);
        Sphere(p2, 0.3f);
        Listen(p1);
        Listen(p2);
        Step();
        p1.GetTransform().SetPosition(Vec3(0, 0, -0.5f));
        p2.GetTransform().SetPosition(Vec3(0, 0, 0.5f));
        Step();
        std::string k = c.kind;
        EXPECT_EQ(Take(), (Lines{"Target: " + k + "Enter P1", "P1: " + k + "Enter Target",
                                 "P2: " + k + "Enter Target"}));
        // The removed collider is gone: no exits, no second entry.
        Step(5);
        p1.GetTransform().SetPosition(Vec3(0, 0, -5));
        p2.GetTransform().SetPosition(Vec3(0, 0, 5));
        Step(2);
        EXPECT_EQ(Take(), Lines{});
    }
}

TEST_F(PhysicsContacts, DisablingDeactivatingAndRemovingEndThePair) {
    using Action = std::function<void(engine::SceneObject & mover, engine::Collider & collider)>;
    struct Case {
        const char* name;
        Action end;
        Action resume;  // or none
        Lines heard;    // when the pair has ended
    };
    const Lines zoneOnly = {"Zone: TriggerExit Mover"};
    const Case cases[] = {
        {"collider disabled", [](auto&, auto& c) { c.SetEnabled(false); },
         [](auto&, auto& c) { c.SetEnabled(true); }, zoneOnly},
        {"object deactivated", [](auto& o, auto&) { o.SetActive(false); },
         [](auto& o, auto&) { o.SetActive(true); }, zoneOnly},
        {"parent deactivated",
         [](auto& o, auto&) { o.GetTransform().Parent()->GetSceneObject().SetActive(false); },
         [](auto& o, auto&) { o.GetTransform().Parent()->GetSceneObject().SetActive(true); }, zoneOnly},
        {"collider removed", [](auto&, auto& c) { engine::Destroy(&c); }, nullptr, {}},
        {"object removed", [](auto& o, auto&) { engine::Destroy(&o); }, nullptr, {}},
        // Without its body the collider is static, and two static colliders never touch.
        {"body removed",
         [](auto& o, auto&) {
             engine::Destroy(o.GetTransform().Parent()->GetSceneObject().template Get<engine::Rigidbody>());
         },
         nullptr, Lines{"Zone: TriggerExit Mover", "Mover: TriggerExit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        engine::SceneObject& zone = Make("Zone", Vec3(0));
        Box(zone, Vec3(4), true);
        Listen(zone);
        engine::SceneObject& holder = Make("Holder", Vec3(0), BodyKind::Kinematic);
        engine::SceneObject& mover = Make("Mover", Vec3(0), BodyKind::None, &holder.GetTransform());
        auto& collider = Sphere(mover, 0.5f);
        Listen(mover);
        Step();
        EXPECT_EQ(Take(), (Lines{"Zone: TriggerEnter Mover", "Mover: TriggerEnter Zone"}));

        c.end(mover, collider);
        Step(2);
        // A side that was switched off hears nothing; the exit comes only while both colliders
        // still exist.
        EXPECT_EQ(Take(), c.heard);
        EXPECT_EQ(Module().ContactCount(), 0u);
        if (!c.resume) continue;
        c.resume(mover, collider);
        Step();
        EXPECT_EQ(Take(), (Lines{"Zone: TriggerEnter Mover", "Mover: TriggerEnter Zone"}));
    }
}

TEST_F(PhysicsContacts, TurningATriggerSolidEndsOneKindOfContactAndStartsTheOther) {
    engine::SceneObject& wall = Make("Wall", Vec3(0));
    Box(wall, Vec3(2));
    engine::SceneObject& bone = Make("Bone", Vec3(0, 1.2f, 0), BodyKind::Kinematic);
    auto& collider = Box(bone, Vec3(0.5f));
    Listen(wall);
    Listen(bone);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall: CollisionEnter Bone", "Bone: CollisionEnter Wall"}));
    collider.SetIsTrigger(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"Wall: CollisionExit Bone", "Bone: CollisionExit Wall",
                             "Wall: TriggerEnter Bone", "Bone: TriggerEnter Wall"}));
}

TEST_F(PhysicsContacts, TriggersNeverPush) {
    Make("Ground", Vec3(0)).AddComponent<engine::GroundCollider>().SetIsTrigger(true);
    engine::SceneObject& ball = Make("Ball", Vec3(0, 2, 0), BodyKind::Dynamic);
    Sphere(ball, 0.5f);
    Listen(ball);
    Step(60);
    EXPECT_LT(ball.GetTransform().Position().y, -1.0f);  // fell through
    // The ground is a half-space: what is below it stays inside it.
    EXPECT_EQ(Take(), Lines{"Ball: TriggerEnter Ground"});
}

TEST_F(PhysicsContacts, KinematicBodiesStayAwakeWhenTheyStandStill) {
    engine::SceneObject& zone = Make("Zone", Vec3(0));
    Box(zone, Vec3(1), true);
    engine::SceneObject& guard = Make("Guard", Vec3(3, 0, 0), BodyKind::Kinematic);
    Box(guard);
    Listen(zone);
    Step(300);  // long enough for any resting body to fall asleep
    EXPECT_FALSE(Body(guard).IsSleeping());
    guard.GetTransform().SetPosition(Vec3(0.5f, 0, 0));
    Step();
    EXPECT_EQ(Take(), Lines{"Zone: TriggerEnter Guard"});
}

TEST_F(PhysicsContacts, AFastProjectileIsNotMissed) {
    struct Case {
        const char* name;
        BodyKind projectile;
        bool solidTarget;
        double frame;
    };
    for (const Case& c : {Case{"kinematic, 60 frames a second", BodyKind::Kinematic, false, 1.0 / 60},
                          Case{"kinematic, 20 frames a second", BodyKind::Kinematic, false, 1.0 / 20},
                          Case{"dynamic, 60 frames a second", BodyKind::Dynamic, false, 1.0 / 60},
                          Case{"dynamic into a solid target", BodyKind::Dynamic, true, 1.0 / 60}}) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        engine::SceneObject& target = Make("Target", Vec3(0), BodyKind::Kinematic);
        Box(target, Vec3(1), !c.solidTarget);
        Listen(target);
        // Off the grid of steps, so that no step lands on a face by luck.
        engine::SceneObject& shot = Make("Shot", Vec3(0, 0, -5.37f), c.projectile);
        Sphere(shot, 0.1f);
        const float speed = 40.0f;
        if (c.projectile == BodyKind::Dynamic) {
            Body(shot).SetUseGravity(false);
            Body(shot).SetVelocity(Vec3(0, 0, speed));
        }
        for (int i = 0; i < 40; ++i) {
            if (c.projectile == BodyKind::Kinematic)
                shot.GetTransform().Translate(Vec3(0, 0, speed * static_cast<float>(c.frame)));
            Step(1, c.frame);
        }
        const std::string k = c.solidTarget ? "Collision" : "Trigger";
        EXPECT_EQ(Take(), (Lines{"Target: " + k + "Enter Shot", "Target: " + k + "Exit Shot"}));
        // A solid target stops the shot at its face.
        if (c.solidTarget) {
            EXPECT_LT(shot.GetTransform().Position().z, -0.5f);
        }
    }
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

// Spheres crossing a very long trigger slab enter it once and leave it once each, with no
// exit and re-entry while they are inside.
TEST_F(PhysicsContacts, SpheresCrossingALongSlabEnterAndLeaveExactlyOnce) {
    struct Counter : engine::Component {
        int enters = 0, exits = 0;
        void OnOverlapBegin(engine::Collider&) override { ++enters; }
        void OnOverlapEnd(engine::Collider&) override { ++exits; }
    };
    engine::SceneObject& slab = Make("Slab", Vec3(0, 0, 0));
    Box(slab, Vec3(320.0f, 2.0f, 0.5f), true);
    auto& counter = slab.AddComponent<Counter>();
    std::vector<engine::Transform*> spheres;
    for (int i = 0; i < 400; ++i) {
        engine::SceneObject& s =
            Make("S", Vec3(-159.6f + 0.8f * static_cast<float>(i), 0, -2.0f), BodyKind::Kinematic);
        Sphere(s, 0.3f);
        spheres.push_back(&s.GetTransform());
    }
    // Across and back, 0.05 m a frame: each sphere is inside for many frames in a row.
    for (int frame = 1; frame <= 160; ++frame) {
        const float z = frame <= 80 ? -2.0f + 0.05f * static_cast<float>(frame)
                                    : 2.0f - 0.05f * static_cast<float>(frame - 80);
        for (engine::Transform* t : spheres) t->SetPosition(Vec3(t->Position().x, 0, z));
        Step(1);
        if (frame == 80) {
            EXPECT_EQ(counter.enters, 400);
            EXPECT_EQ(counter.exits, 400);
        }
    }
    EXPECT_EQ(counter.enters, 800);
    EXPECT_EQ(counter.exits, 800);
}

// Whatever moves a collider reaches physics: its own transform, a parent's, a parent's scale,
// its centre.
TEST_F(PhysicsContacts, EveryKindOfMoveReachesPhysics) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject& parent, engine::BoxCollider& box)> move;
    };
    const Case cases[] = {
        {"own position", [](engine::SceneObject&,
                            engine::BoxCollider& b) { b.GetTransform().SetLocalPosition(Vec3(-4, 0, 0)); }},
        {"parent position",
         [](engine::SceneObject& p, engine::BoxCollider&) { p.GetTransform().Translate(Vec3(-4, 0, 0)); }},
        {"parent scale",
         [](engine::SceneObject& p, engine::BoxCollider&) { p.GetTransform().SetLocalScale(Vec3(10.0f)); }},
        {"centre", [](engine::SceneObject&, engine::BoxCollider& b) { b.SetCenter(Vec3(-4, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWorld();
        Sphere(Make("Probe", Vec3(0), BodyKind::Kinematic), 0.5f);
        engine::SceneObject& parent = Make("Parent", Vec3(4, 0, 0));
        engine::SceneObject& zone = Make("Zone", Vec3(4, 0, 0), BodyKind::None, &parent.GetTransform());
        engine::BoxCollider& box = Box(zone, Vec3(1), true);
        Listen(zone);
        Step(3);
        EXPECT_EQ(Take(), Lines{});
        c.move(parent, box);
        Step(2);
        EXPECT_EQ(Take(), Lines{"Zone: TriggerEnter Probe"});
    }
}

TEST_F(PhysicsContacts, AMovingBodyScaledOnTheWayGrowsItsOwnCollider) {
    // A kinematic body moved every frame and scaled once on the way: its collider (on its own
    // object) grows with it, and reaches a box it did not reach before.
    engine::SceneObject& probe = Make("Probe", Vec3(0), BodyKind::Kinematic);
    Sphere(probe, 0.5f);
    engine::SceneObject& wall = Make("Wall", Vec3(0, 0, 4));
    Box(wall);
    Listen(wall);
    for (int frame = 0; frame < 4; ++frame) {
        probe.GetTransform().SetPosition(Vec3(0.1f * static_cast<float>(frame), 0, 0));
        if (frame == 2) probe.GetTransform().SetLocalScale(Vec3(8.0f));
        Step();
        EXPECT_EQ(Take(), frame == 2 ? Lines{"Wall: CollisionEnter Probe"} : Lines{}) << frame;
    }
    probe.GetTransform().SetLocalScale(Vec3(1.0f));
    probe.GetTransform().SetPosition(Vec3(0, 0, 0));
    Step();
    EXPECT_EQ(Take(), Lines{"Wall: CollisionExit Probe"});
}

}  // namespace
}  // namespace physicstest
