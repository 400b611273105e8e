// Rigid bodies: falling and resting, force modes, the rag-doll switch from kinematic to dynamic,
// scaled colliders, hand-moved dynamic bodies and bodies that fall out of the world.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

namespace physicstest {
namespace {

using engine::Vec3;

class PhysicsBodies : public PhysicsTest {
protected:
    void Ground() { Make("Ground", Vec3(0)).AddComponent<engine::GroundCollider>(); }
};

TEST_F(PhysicsBodies, ADynamicBodyFallsAndComesToRestOnTheGround) {
    Ground();
    engine::SceneObject& crate = Make("Crate", Vec3(0, 3, 0), BodyKind::Dynamic);
    Box(crate);
    Listen(crate);
    Step(30);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f - 0.5f * 9.81f * 0.25f + 0.1f);  // free fall for 0.5 s
    Step(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(Body(crate).Velocity()), 0.0f, 0.05f);
    // Landing and resting is one contact, however long it rests.
    EXPECT_EQ(Take(), Lines{"Crate: CollisionEnter Ground"});
}

TEST_F(PhysicsBodies, ForceModesChangeTheVelocityInTheNextStep) {
    struct Case {
        engine::ForceMode mode;
        float amount;  // each gives 0.5 m/s to a body of 2 kg in one step of 1/60 s
    };
    for (Case c :
         {Case{engine::ForceMode::Force, 60.0f}, Case{engine::ForceMode::Impulse, 1.0f},
          Case{engine::ForceMode::Acceleration, 30.0f}, Case{engine::ForceMode::VelocityChange, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        FreshWorld();
        // Turned a quarter about Y: its own forward is the world's +X.
        engine::SceneObject& puck = Make("Puck", Vec3(0), BodyKind::Dynamic);
        puck.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
        Sphere(puck, 0.5f);
        auto& rb = Body(puck);
        rb.SetMass(2.0f);
        rb.SetUseGravity(false);
        rb.AddRelativeForce(Vec3(0, 0, c.amount), c.mode);
        Step();
        EXPECT_NEAR(rb.Velocity().x, 0.5f, 1e-4f);
        EXPECT_NEAR(rb.Velocity().z, 0.0f, 1e-4f);
        Step();  // applied once
        EXPECT_NEAR(rb.Velocity().x, 0.5f, 1e-4f);
    }
}

TEST_F(PhysicsBodies, AKinematicBodyIgnoresGravityAndForces) {
    engine::SceneObject& lift = Make("Lift", Vec3(0, 2, 0), BodyKind::Kinematic);
    Box(lift);
    Body(lift).AddForce(Vec3(0, 1000, 0), engine::ForceMode::Impulse);
    Step(30);
    EXPECT_EQ(lift.GetTransform().Position(), Vec3(0, 2, 0));
}

// An enemy as the game builds one: a kinematic root without a collider of its own, and a
// skeleton of bones, each with a kinematic body and a collider, nested in one another.
// With or without dynamic bodies about (the simulation runs only with them), a kinematic body
// reports the velocity of its last move, and a dynamic body that joins later is not flung.
TEST_F(PhysicsBodies, AKinematicBodyReportsTheVelocityOfItsLastMove) {
    for (bool withCrate : {true, false}) {
        SCOPED_TRACE(withCrate ? "with a dynamic body" : "kinematic bodies only");
        FreshWorld();
        engine::SceneObject& lift = Make("Lift", Vec3(0), BodyKind::Kinematic);
        Box(lift);
        if (withCrate) {
            engine::SceneObject& crate = Make("Crate", Vec3(5, 0, 0), BodyKind::Dynamic);
            Box(crate);
            Body(crate).SetUseGravity(false);
        }
        Step();
        auto move = [&](int i) {
            lift.GetTransform().SetPosition(Vec3(0.01f * static_cast<float>(i), 0, 0));
            lift.GetTransform().SetEulerAngles(Vec3(0, 0.6f * static_cast<float>(i), 0));
            Step();
            EXPECT_NEAR(Body(lift).Velocity().x, 0.6f, 1e-3f);
            EXPECT_NEAR(Body(lift).AngularVelocity().y, glm::radians(36.0f), 5e-3f);  // small turns: float
        };
        for (int i = 1; i <= 3; ++i) move(i);
        Step();
        EXPECT_NEAR(glm::length(Body(lift).Velocity()), 0.0f, 1e-4f);
        if (withCrate) continue;
        // Once a dynamic body joins, the simulation takes over and works the velocity out from
        // the lift's last pose, not from one long gone.
        engine::SceneObject& late = Make("Late", Vec3(5, 0, 0), BodyKind::Dynamic);
        Box(late);
        Body(late).SetUseGravity(false);
        for (int i = 4; i <= 5; ++i) move(i);
    }
}

TEST_F(PhysicsBodies, ARagdollLetGoFallsOntoTheGroundAndIsPushedBackwards) {
    Ground();
    engine::SceneObject& enemy = Make("Enemy", Vec3(0, 0, 10), BodyKind::Kinematic);
    engine::SceneObject& hips = Make("Hips", Vec3(0, 1.0f, 10), BodyKind::Kinematic, &enemy.GetTransform());
    Box(hips, Vec3(0.4f, 0.3f, 0.3f));
    engine::SceneObject& spine = Make("Spine", Vec3(0, 1.4f, 10), BodyKind::Kinematic, &hips.GetTransform());
    auto& torso = spine.AddComponent<engine::CapsuleCollider>();
    torso.SetRadius(0.2f);
    torso.SetHeight(0.6f);
    engine::SceneObject& head = Make("Head", Vec3(0, 1.9f, 10), BodyKind::Kinematic, &spine.GetTransform());
    Sphere(head, 0.15f);
    engine::SceneObject* bones[] = {&hips, &spine, &head};

    Step(60);
    for (engine::SceneObject* b : bones) EXPECT_GT(b->GetTransform().Position().y, 0.9f) << b->Name();

    for (auto* rb : enemy.FindAllInChildren<engine::Rigidbody>()) {
        rb->SetIsKinematic(false);
        rb->SetMass(0.17f);
        rb->AddRelativeForce(Vec3(0, 0, -200));  // backwards, once
    }
    Step(180);
    for (engine::SceneObject* b : bones) {
        SCOPED_TRACE(b->Name());
        const Vec3 p = b->GetTransform().Position();
        EXPECT_GT(p.y, 0.1f);          // on the ground, not sunk into it
        EXPECT_LT(p.y, 0.6f);          // fallen
        EXPECT_LT(p.z, 10.0f - 1.0f);  // pushed away from where it faced
        EXPECT_TRUE(Body(*b).IsSimulated());
    }
}

TEST_F(PhysicsBodies, CollidersTakeTheScaleOfTheirObject) {
    Ground();
    engine::SceneObject& slab = Make("Slab", Vec3(0, 3, 0), BodyKind::Dynamic);
    slab.GetTransform().SetLocalScale(Vec3(4, 0.5f, 4));
    Box(slab);
    engine::SceneObject& ball = Make("Ball", Vec3(0, 6, 0), BodyKind::Dynamic);
    ball.GetTransform().SetLocalScale(Vec3(1, 3, 1));  // the largest factor counts for a sphere
    Sphere(ball, 0.5f);
    Step(240);
    EXPECT_NEAR(slab.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f + 1.5f, 0.05f);
}

TEST_F(PhysicsBodies, MovingADynamicBodyByHandPlacesIt) {
    Ground();
    engine::SceneObject& crate = Make("Crate", Vec3(0, 0.5f, 0), BodyKind::Dynamic);
    Box(crate);
    Step(60);
    crate.GetTransform().SetPosition(Vec3(5, 4, 0));
    Step();
    EXPECT_NEAR(crate.GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_GT(crate.GetTransform().Position().y, 3.9f);
    Step(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, ASleepingBodyFallsWhenWhatItRestsOnGoesAway) {
    Ground();
    engine::SceneObject& shelf = Make("Shelf", Vec3(0, 2, 0));
    auto& board = Box(shelf, Vec3(3, 0.2f, 3));
    engine::SceneObject& crate = Make("Crate", Vec3(0, 2.6f, 0), BodyKind::Dynamic);
    Box(crate);
    Step(240);
    ASSERT_TRUE(Body(crate).IsSleeping());
    EXPECT_NEAR(crate.GetTransform().Position().y, 2.6f, 0.02f);
    board.SetEnabled(false);
    Step(60);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, ABodyThatFallsOutOfTheWorldLeavesTheSimulationWithOneWarning) {
    engine::SceneObject& rock = Make("Rock", Vec3(0), BodyKind::Dynamic);
    Sphere(rock, 0.5f);
    Step(700);  // about 10 s to fall 500 m
    EXPECT_FALSE(Body(rock).IsSimulated());
    const float y = rock.GetTransform().Position().y;
    EXPECT_LT(y, -500.0f);
    Step(60);
    EXPECT_EQ(rock.GetTransform().Position().y, y);  // no longer moved
    size_t warnings = 0;
    for (const auto& e : engine::Log::Entries()) {
        if (e.level == engine::LogLevel::Warning &&
            e.message.find("fell out of the world") != std::string::npos) {
            ++warnings;
            EXPECT_NE(e.context.find("Rock"), std::string::npos);
        }
    }
    EXPECT_EQ(warnings, 1u);

    // Put back by hand, it is simulated again.
    rock.GetTransform().SetPosition(Vec3(0, 10, 0));
    Step();
    EXPECT_TRUE(Body(rock).IsSimulated());
    EXPECT_LT(rock.GetTransform().Position().y, 10.0f);
}

}  // namespace
}  // namespace physicstest
