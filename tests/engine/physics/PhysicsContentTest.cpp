// Physics in content files: every field of the colliders and the body is bound, the loaded
// scene simulates, and bad values are content errors naming file, object and field.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/EngineTypes.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace physicstest {
namespace {

using engine::Vec3;

// Loads JSON scenes from the physics fixture folder through a content library and checks both
// outcomes. A good scene goes through the world's build list, has its fields read back from the
// live components and is then stepped and probed with overlap queries. A broken one is loaded
// straight from the library, which returns no scene and fills an error list. The engine types are
// registered in the constructor, before either test loads content.
class PhysicsContent : public PhysicsTest {
protected:
    PhysicsContent() { engine::RegisterEngineTypes(); }
    std::shared_ptr<engine::ContentLibrary> lib_ =
        engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/physics");
};

TEST_F(PhysicsContent, FieldsAreBoundAndTheSceneSimulates) {
    W().SetBuildList(lib_->MakeBuildEntries({"good.json"}));
    engine::Scene* scene = W().LoadSceneNow(0);
    // Fatal, because the lines below dereference the scene; the last log line is printed as the
    // reason.
    ASSERT_NE(scene, nullptr) << engine::Log::Entries().back().Line();

    engine::SceneObject* gate = scene->Find("Gate");
    auto* body = gate->Get<engine::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    auto* box = gate->Get<engine::BoxCollider>();
    EXPECT_EQ(box->Size(), Vec3(1, 2, 0.5f));
    EXPECT_EQ(box->Center(), Vec3(0, 0.5f, 0));
    EXPECT_TRUE(box->IsTrigger());
    auto* pole = scene->Find("Gate/Pole")->Get<engine::CapsuleCollider>();
    EXPECT_EQ(pole->Axis(), engine::CapsuleAxis::Z);
    EXPECT_EQ(pole->Radius(), 0.25f);
    EXPECT_EQ(pole->Height(), 3.0f);
    EXPECT_FALSE(pole->IsEnabled());
    engine::SceneObject* ball = scene->Find("Ball");
    EXPECT_EQ(ball->Get<engine::Rigidbody>()->Mass(), 0.17f);
    EXPECT_EQ(ball->Get<engine::SphereCollider>()->Radius(), 0.3f);

    // At 1/60 s a step this is two seconds, enough for the ball to come to rest with its centre
    // one radius, 0.3, up.
    Step(120);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.3f, 0.02f);
    // The disabled pole takes no part; the trigger takes the gate's scale (it reaches x = 1).
    EXPECT_EQ(Module().ColliderCount(), 3u);
    // The gate's box is a trigger, so the query must ask for triggers. This probe spans x 0.85 to
    // 0.95, inside the edge at 1; the next starts at 1.05, outside it.
    EXPECT_EQ(engine::Physics::OverlapSphere(Vec3(0.9f, 2, 5), 0.05f, true).size(), 1u);
    EXPECT_EQ(engine::Physics::OverlapSphere(Vec3(1.1f, 2, 5), 0.05f, true).size(), 0u);
}

TEST_F(PhysicsContent, BadValuesAreContentErrors) {
    engine::ContentErrors errors;
    EXPECT_EQ(lib_->LoadScene("broken.json", errors), nullptr);
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.Text());
    // Crate and Pole each appear twice: loading goes on after an object's first error.
    const std::vector<std::string> expected = {
        "broken.json: Ball: SphereCollider.radius: must not be negative",
        "broken.json: Crate: Rigidbody.mass: must be positive on a dynamic body (isKinematic is false)",
        "broken.json: Crate: BoxCollider.size: must not be negative",
        "broken.json: Pole: CapsuleCollider.axis: unknown value \"W\" (expected one of \"X\", \"Y\", \"Z\")",
        "broken.json: Pole: CapsuleCollider.height: must not be negative",
        "broken.json: Bare: Collider: Collider has no shape; use BoxCollider, SphereCollider, "
        "CapsuleCollider or "
        "GroundCollider",
    };
    for (const auto& want : expected) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end())
            << "missing: " << want << "\ngot:\n"
            << engine::JoinErrors(errors);
    }
    // With every expected text found above, an equal count rules out extra errors.
    EXPECT_EQ(texts.size(), expected.size()) << engine::JoinErrors(errors);
}

}  // namespace
}  // namespace physicstest
