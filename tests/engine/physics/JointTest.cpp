// Joints: a body hangs from another and swings within its limits; the joint lets go when either
// body leaves physics and takes hold again when both are back; a chain of rag-doll parts falls
// as one.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"

namespace physicstest {
namespace {

using engine::Vec3;

class Joints : public PhysicsTest {
protected:
    // A fixed kinematic anchor at height 5 and a dynamic box hanging 1 below it.
    template <class J>
    J& Pendulum() {
        engine::SceneObject& top = Make("Top", Vec3(0, 5, 0), BodyKind::Kinematic);
        Box(top, Vec3(0.2f));
        engine::SceneObject& bob = Make("Bob", Vec3(0, 4, 0), BodyKind::Dynamic);
        Box(bob, Vec3(0.3f));
        bob_ = &bob;
        auto& joint = bob.AddComponent<J>();
        joint.SetConnectedBody(&Body(top));
        joint.anchor = Vec3(0, 1, 0);  // at the anchor body's centre
        return joint;
    }
    engine::SceneObject* bob_ = nullptr;
};

TEST_F(Joints, EachKindHoldsAHangingBodyThatFallsWithoutIt) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        FreshWorld();
        if (kind == 0) Pendulum<engine::ConeTwistJoint>();
        if (kind == 1) Pendulum<engine::HingeJoint>();
        if (kind == 2) Pendulum<engine::ConeTwistJoint>().SetEnabled(false);
        Step(120);
        const float y = bob_->GetTransform().Position().y;
        if (kind == 2) {
            EXPECT_LT(y, -5.0f);
        } else {
            EXPECT_NEAR(y, 4.0f, 0.05f);
            EXPECT_TRUE(bob_->Get<engine::Joint>()->IsHolding());
        }
    }
}

TEST_F(Joints, AHingeKeepsItsBodyWithinItsAngleRange) {
    auto& hinge = Pendulum<engine::HingeJoint>();
    hinge.axis = Vec3(0, 0, 1);  // swings in the x-y plane
    hinge.lowerLimit = -30.0f;
    hinge.upperLimit = 30.0f;
    Step();
    Body(*bob_).SetVelocity(Vec3(8, 0, 0));  // a hard kick sideways
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        const Vec3 arm = bob_->GetTransform().Position() - Vec3(0, 5, 0);
        widest = std::max(widest, glm::degrees(std::atan2(std::fabs(arm.x), -arm.y)));
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 40.0f);  // the limit gives a little under a hard kick
}

TEST_F(Joints, ItLetsGoWithEitherBodyAndTakesHoldAgain) {
    auto& joint = Pendulum<engine::ConeTwistJoint>();
    Step(2);
    ASSERT_TRUE(joint.IsHolding());
    // Both kinematic: nothing to hold.
    Body(*bob_).SetIsKinematic(true);
    Step();
    EXPECT_FALSE(joint.IsHolding());
    Body(*bob_).SetIsKinematic(false);
    Step();
    EXPECT_TRUE(joint.IsHolding());
    // The anchor switched off, then removed: the bob falls, and nothing dangles.
    joint.ConnectedBody()->SetEnabled(false);
    Step();
    EXPECT_FALSE(joint.IsHolding());
    joint.ConnectedBody()->SetEnabled(true);
    Step();
    EXPECT_TRUE(joint.IsHolding());
    engine::Destroy(&joint.ConnectedBody()->GetSceneObject());
    Step(60);
    EXPECT_FALSE(joint.IsHolding());
    EXPECT_LT(bob_->GetTransform().Position().y, 0.0f);
    // And the joint's own body removed with it.
    engine::Destroy(bob_);
    Step();
}

TEST_F(Joints, ARagdollChainPushedOnceFallsBackAsOneBody) {
    Make("Ground", Vec3(0)).AddComponent<engine::GroundCollider>();
    engine::SceneObject& torso = Make("Torso", Vec3(0, 1.2f, 0), BodyKind::Dynamic);
    Box(torso, Vec3(0.5f, 0.7f, 0.3f));
    engine::SceneObject& head = Make("Head", Vec3(0, 1.8f, 0), BodyKind::Dynamic);
    Sphere(head, 0.22f);
    engine::SceneObject& leg = Make("Leg", Vec3(0, 0.45f, 0), BodyKind::Dynamic);
    Box(leg, Vec3(0.2f, 0.7f, 0.2f));
    auto& neck = head.AddComponent<engine::ConeTwistJoint>();
    neck.SetConnectedBody(&Body(torso));
    neck.anchor = Vec3(0, -0.25f, 0);
    auto& hip = leg.AddComponent<engine::HingeJoint>();
    hip.SetConnectedBody(&Body(torso));
    hip.anchor = Vec3(0, 0.38f, 0);
    for (auto* o : {&torso, &head, &leg}) {
        Body(*o).SetMass(0.17f);
        Body(*o).AddRelativeForce(Vec3(0, 0, -200), engine::ForceMode::Force);
    }
    Step(90);
    const Vec3 t = torso.GetTransform().Position();
    EXPECT_LT(t.z, -3.0f);  // pushed back
    EXPECT_LT(glm::length(head.GetTransform().Position() - t), 1.2f);
    EXPECT_LT(glm::length(leg.GetTransform().Position() - t), 1.2f);
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

// A light rag-doll under one parent, woken from dormant, pushed hard (fast enough for swept
// checks) and removed as a whole a few frames later: nothing of it may linger in physics.
TEST_F(Joints, AFlyingRagdollRemovedAtOnceLeavesNothingBehind) {
    for (bool jointed : {false, true}) {
        SCOPED_TRACE(jointed);
        FreshWorld();
        Make("Ground", Vec3(0)).AddComponent<engine::GroundCollider>();
        engine::SceneObject& root = Make("Root", Vec3(0));
        engine::SceneObject& torso = Make("Torso", Vec3(0, 1.2f, 0), BodyKind::Dynamic, &root.GetTransform());
        Box(torso, Vec3(0.5f, 0.7f, 0.3f));
        engine::SceneObject& head = Make("Head", Vec3(0, 1.8f, 0), BodyKind::Dynamic, &root.GetTransform());
        Sphere(head, 0.22f);
        engine::SceneObject& leg = Make("Leg", Vec3(0, 0.45f, 0), BodyKind::Dynamic, &root.GetTransform());
        Box(leg, Vec3(0.2f, 0.7f, 0.2f));
        if (jointed) {
            auto& neck = head.AddComponent<engine::ConeTwistJoint>();
            neck.SetConnectedBody(&Body(torso));
            neck.anchor = Vec3(0, -0.25f, 0);
            auto& hip = leg.AddComponent<engine::HingeJoint>();
            hip.SetConnectedBody(&Body(torso));
            hip.anchor = Vec3(0, 0.38f, 0);
        }
        // Dormant first (as a standing enemy's skeleton), then let go as triggers that turn solid.
        engine::SceneObject* parts[] = {&torso, &head, &leg};
        for (auto* p : parts) {
            Body(*p).SetIsKinematic(true);
            Body(*p).SetMass(0.17f);  // light: the push sends it flying fast enough for swept checks
            Body(*p).SetEnabled(false);
            p->Get<engine::Collider>()->SetEnabled(false);
        }
        Step(3);
        for (auto* p : parts) {
            Body(*p).SetIsKinematic(false);
            Body(*p).SetEnabled(true);
            p->Get<engine::Collider>()->SetIsTrigger(true);
            p->Get<engine::Collider>()->SetEnabled(true);
            Body(*p).AddRelativeForce(Vec3(0, 0, -200), engine::ForceMode::Force);
        }
        Step(30);
        for (auto* p : parts) p->Get<engine::Collider>()->SetIsTrigger(false);
        Step(5);
        engine::Destroy(&root);
        Step(2);
        EXPECT_EQ(Module().BodyCount(), 0u);
    }
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

// Two arms held to one torso overlap each other and the torso: the parts of one skeleton never
// touch (no push, no contact), unless a joint asks for it; a stranger still meets them.
TEST_F(Joints, PartsOfOneSkeletonNeverTouchUnlessAJointAsksForIt) {
    for (bool collide : {false, true}) {
        SCOPED_TRACE(collide);
        FreshWorld();
        engine::SceneObject& torso = Make("Torso", Vec3(0, 5, 0), BodyKind::Kinematic);
        Box(torso, Vec3(1.0f));
        engine::SceneObject* arms[2];
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& arm =
                Make(i ? "Right" : "Left", Vec3(0.3f * static_cast<float>(i), 4.5f, 0), BodyKind::Dynamic);
            Box(arm, Vec3(0.5f));
            arm.AddComponent<Listener>(journal_);
            auto& shoulder = arm.AddComponent<engine::ConeTwistJoint>();
            shoulder.SetConnectedBody(&Body(torso));
            shoulder.anchor = Vec3(0, 0.5f, 0);
            shoulder.enableCollision = collide;
            arms[i] = &arm;
        }
        engine::SceneObject& stranger = Make("Stranger", Vec3(0.15f, 4.5f, 0), BodyKind::Kinematic);
        Box(stranger, Vec3(0.2f), true);
        Step(3);
        const Lines lines = Take();
        auto heard = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_TRUE(heard("Left: TriggerEnter Stranger"));
        EXPECT_TRUE(heard("Right: TriggerEnter Stranger"));
        EXPECT_EQ(heard("Left: CollisionEnter Right"), collide);
        EXPECT_EQ(heard("Left: CollisionEnter Torso"), collide);
        if (!collide) {
            // Nothing pushed them apart: each hangs where it was held.
            EXPECT_NEAR(arms[0]->GetTransform().Position().x, 0.0f, 0.02f);
            EXPECT_NEAR(arms[1]->GetTransform().Position().x, 0.3f, 0.02f);
        }
    }
}

}  // namespace
}  // namespace physicstest
