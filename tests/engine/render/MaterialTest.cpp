// Materials: a renderer's own copy against the shared asset, float properties by name, and
// the draw list that renderers join and leave with their object, with no renderer present.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TestSupport.h"

namespace {

using engine::Color;
using engine::Material;
using engine::ShaderKind;

class Materials : public testing_support::WorldTest {
protected:
    engine::MeshRenderer& MakeRenderer(const std::string& name, std::shared_ptr<Material> material) {
        auto& r = engine::CreateObject(name).AddComponent<engine::MeshRenderer>();
        r.mesh = engine::Mesh::Create(engine::MeshPrimitive::Box);
        r.SetSharedMaterial(std::move(material));
        return r;
    }
};

TEST_F(Materials, OwnCopyChangesOneRendererAndTheSharedAssetChangesAll) {
    auto asset = std::make_shared<Material>(ShaderKind::Dissolve, Color{0.6f, 0.9f, 1.0f});
    auto& a = MakeRenderer("A", asset);
    auto& b = MakeRenderer("B", asset);

    Material& own = a.GetMaterial();
    EXPECT_EQ(&own, &a.GetMaterial()) << "one copy, made on the first call";
    EXPECT_EQ(own.GetColor(), asset->GetColor());
    own.SetFloat("_Prop", -0.5f);
    EXPECT_FLOAT_EQ(a.DrawnMaterial()->GetFloat("_Prop"), -0.5f);
    EXPECT_FLOAT_EQ(asset->GetFloat("_Prop"), 0.0f);
    EXPECT_EQ(a.GetSharedMaterial(), asset);
    EXPECT_EQ(b.DrawnMaterial(), asset.get());

    asset->SetColor(Color::Red());
    EXPECT_EQ(b.DrawnMaterial()->GetColor(), Color::Red());
    EXPECT_NE(a.DrawnMaterial()->GetColor(), Color::Red()) << "the copy was taken before";

    a.SetSharedMaterial(asset);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.DrawnMaterial(), asset.get());
}

TEST_F(Materials, ARendererWithoutMaterialGetsAPlainCopyToEdit) {
    auto& r = MakeRenderer("Bare", nullptr);
    EXPECT_EQ(r.DrawnMaterial(), nullptr);
    r.GetMaterial().SetColor(Color::Blue());
    EXPECT_EQ(r.DrawnMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(r.DrawnMaterial()->GetShader(), ShaderKind::Lit);
}

TEST_F(Materials, FloatPropertiesBelongToTheShader) {
    Material m(ShaderKind::Lit);
    EXPECT_FLOAT_EQ(m.GetFloat("_Rim"), 0.35f) << "the shader's default";
    m.SetFloat("_Emission", 0.4f);
    EXPECT_FLOAT_EQ(m.Properties()[0], 0.4f);

    m.SetFloat("_Prop", -1.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "shader Lit has no property _Prop"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Emission"), 0.4f) << "an unknown name changes nothing";

    m.SetShader(ShaderKind::Additive);
    EXPECT_TRUE(m.HasProperty("_Intensity"));
    EXPECT_FALSE(m.HasProperty("_Emission"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), 1.0f);
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_FALSE(Material(ShaderKind::Lit, Color{1, 1, 1, 1}).IsTransparent());
    EXPECT_TRUE(Material(ShaderKind::Unlit, Color{1, 1, 1, 0.5f}).IsTransparent());
}

TEST_F(Materials, RenderersAreListedWhileActiveAndNothingDrawsHeadless) {
    auto& r = MakeRenderer("Box", nullptr);
    auto& skinned = engine::CreateObject("Spikes").AddComponent<engine::SkinnedMeshRenderer>();
    auto& list = engine::RenderWorld::Current().renderers;
    EXPECT_EQ(list.size(), 2u);
    r.GetSceneObject().SetActive(false);
    EXPECT_EQ(list.size(), 1u);
    skinned.SetEnabled(false);
    EXPECT_TRUE(list.empty());
    r.GetSceneObject().SetActive(true);
    Step(3);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(W().FindModule<engine::SceneRenderer>(), nullptr) << "headless worlds make no renderer";
}

// Renderers leave holes in the list: through many leaves and joins, reads in between or not,
// the list holds exactly the enabled renderers in the order they were last enabled.
TEST_F(Materials, RenderersStayInEnableOrderThroughLeavesAndJoins) {
    std::vector<engine::MeshRenderer*> all;
    for (int i = 0; i < 100; ++i) all.push_back(&MakeRenderer("R" + std::to_string(i), nullptr));
    std::vector<engine::MeshRenderer*> expected = all;
    auto& list = engine::RenderWorld::Current().renderers;
    auto matches = [&] {
        return std::equal(list.begin(), list.end(), expected.begin(), expected.end(),
                          [](const engine::Renderer* a, const engine::Renderer* b) { return a == b; });
    };
    auto leave = [&](engine::MeshRenderer* r) {
        r->SetEnabled(false);
        expected.erase(std::find(expected.begin(), expected.end(), r));
    };
    auto join = [&](engine::MeshRenderer* r) {
        r->SetEnabled(true);
        expected.push_back(r);
    };
    // Leave the odd ones, join a few back with no read in between, then read.
    for (int i = 1; i < 100; i += 2) leave(all[i]);
    join(all[7]);
    join(all[3]);
    EXPECT_TRUE(matches());
    EXPECT_EQ(list.size(), 52u);
    // Many holes made by joins alone (the list closes them as it grows), with a leave of the
    // newest and of the first.
    for (int round = 0; round < 40; ++round) {
        leave(all[7]);
        join(all[7]);
    }
    leave(all[3]);
    leave(all[0]);
    EXPECT_TRUE(matches());
    // Leaving twice, or when never joined, does nothing; an object switched off leaves too.
    all[0]->SetEnabled(false);
    all[10]->GetSceneObject().SetActive(false);
    expected.erase(std::find(expected.begin(), expected.end(), all[10]));
    EXPECT_TRUE(matches());
    // Removed objects leave for good.
    engine::Destroy(&all[20]->GetSceneObject());
    expected.erase(std::find(expected.begin(), expected.end(), all[20]));
    Step(1);
    EXPECT_TRUE(matches());
    EXPECT_EQ(list.front(), expected.front());
}

TEST_F(Materials, BlendShapeWeightsAreKeptByIndexAndBadIndexesWarn) {
    auto& s = engine::CreateObject("Spikes").AddComponent<engine::SkinnedMeshRenderer>();
    s.mesh = engine::Mesh::Create(engine::MeshPrimitive::Spikes);
    EXPECT_EQ(s.BlendShapeCount(), 1);
    EXPECT_FLOAT_EQ(s.GetBlendShapeWeight(0), 0.0f);
    s.SetBlendShapeWeight(0, 100.0f);
    EXPECT_FLOAT_EQ(s.GetBlendShapeWeight(0), 100.0f);
    s.SetBlendShapeWeight(1, 50.0f);
    EXPECT_FLOAT_EQ(s.GetBlendShapeWeight(1), 0.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "index 1 is ignored"));
}

}  // namespace
