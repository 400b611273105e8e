// Render content: materials, meshes and textures read from asset files, and the errors that a
// wrong shader, property, primitive or parameter gives (file and field named). The shipped
// sample level loads clean and runs headless without a renderer.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderer.h"
#include "support/TestSupport.h"

namespace {

// Checks that asset and scene JSON turns into the right objects, and that faulty content yields
// errors naming file and field. Most tests put file text into an in-memory library under a made-up
// path and then load it through the normal loading calls. The last test uses the shipped content
// instead, loading the sample level into the world and stepping it to see that its parts register
// and its effects emit.
class RenderContent : public testing_support::WorldTest {
protected:
    // The root folder is not meant to exist, so files must come from SetFileText. The engine types
    // are registered here because loading looks up asset kinds and components by name.
    RenderContent() : lib(engine::ContentLibrary::Create("/nonexistent")) { engine::RegisterEngineTypes(); }
    // Stores the text under the path, expects the load to give null and returns the errors joined
    // into one string. The null check is not fatal, so the caller still compares messages when an
    // asset wrongly loads.
    std::string ErrorsOf(const std::string& path, const std::string& text) {
        lib->SetFileText(path, text);
        engine::ContentErrors errors;
        EXPECT_EQ(lib->LoadAsset(path, errors), nullptr) << path << " should not load";
        return engine::JoinErrors(errors);
    }
    std::shared_ptr<engine::ContentLibrary> lib;
};

TEST_F(RenderContent, AssetsLoadWithTheirFieldsApplied) {
    lib->SetFileText("t.json", R"({"asset": "Texture", "pattern": "Bricks", "size": 32, "cells": 4})");
    // The material names its texture by the path stored just above, so loading m.json alone must
    // also bring in t.json.
    lib->SetFileText("m.json", R"({"asset": "Material", "shader": "Dissolve", "color": [0.6, 0.9, 1],
        "texture": "t.json", "tiling": [2, 3], "floats": {"_Prop": -0.25, "_EdgeWidth": 0.2}})");
    // A capsule 1.6 high centred on the origin spans -0.8 to 0.8 in y; the 0.8 offset moves that
    // to 0 to 1.6, which the bounds below confirm.
    lib->SetFileText("mesh.json", R"({"asset": "Mesh", "primitive": "Capsule", "radius": 0.4, "height": 1.6,
        "segments": 8, "rings": 4, "offset": [0, 0.8, 0]})");
    engine::ContentErrors errors;
    auto material = lib->Load<engine::Material>("m.json", errors);
    auto mesh = lib->Load<engine::Mesh>("mesh.json", errors);
    // Stops here on any content error, since the checks below dereference both assets.
    ASSERT_TRUE(errors.empty()) << engine::JoinErrors(errors);
    ASSERT_TRUE(material && mesh);
    EXPECT_EQ(material->GetShader(), engine::ShaderKind::Dissolve);
    EXPECT_FLOAT_EQ(material->GetFloat("_Prop"), -0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_EdgeWidth"), 0.2f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Rim"), 0.35f) << "left out: the shader's default";
    ASSERT_TRUE(material->texture);
    EXPECT_EQ(material->texture->Size(), 32);
    // Four entries for each pixel of the 32 by 32 texture.
    EXPECT_EQ(material->texture->Pixels().size(), 32u * 32u * 4u);
    EXPECT_EQ(material->tiling, engine::Vec2(2, 3));
    EXPECT_GT(mesh->Data().VertexCount(), 0u);
    EXPECT_NEAR(mesh->Data().boundsMin.y, 0.0f, 1e-5f) << "offset puts the capsule's bottom at 0";
    EXPECT_NEAR(mesh->Data().boundsMax.y, 1.6f, 1e-5f);
}

TEST_F(RenderContent, UnknownShadersPropertiesAndPrimitivesNameTheFileAndField) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // Each file has one fault. For example, the capsule of radius 1 needs a height of at least 2
    // but gets 1, and the ring's inner radius of 1.5 exceeds its outer radius of 1. The material
    // in notnumber.json names no shader, yet _Rim is still accepted as a property and only its
    // value is refused.
    const Case cases[] = {
        {"glossy.json", R"({"asset": "Material", "shader": "Glossy"})",
         "glossy.json: Material.shader: unknown value \"Glossy\" (expected one of \"Lit\", \"Unlit\", "
         "\"Additive\", \"Dissolve\")"},
        {"prop.json", R"({"asset": "Material", "shader": "Lit", "floats": {"_Prop": -1}})",
         "prop.json: Material.floats: unknown property \"_Prop\" for shader Lit (it has _Emission, _Rim)"},
        {"notnumber.json", R"({"asset": "Material", "floats": {"_Rim": "lots"}})",
         "notnumber.json: Material.floats: _Rim: expected a number"},
        {"shine.json", R"({"asset": "Material", "shine": 1})", "shine.json: Material.shine: unknown field"},
        {"torus.json", R"({"asset": "Mesh", "primitive": "Torus"})",
         "torus.json: Mesh.primitive: unknown value \"Torus\""},
        {"short.json", R"({"asset": "Mesh", "primitive": "Capsule", "radius": 1, "height": 1})",
         "short.json: Mesh.height: a capsule is at least as tall as its diameter"},
        {"ring.json", R"({"asset": "Mesh", "primitive": "Ring", "radius": 1, "innerRadius": 1.5})",
         "ring.json: Mesh.innerRadius: must be at least 0 and less than radius"},
        {"coarse.json", R"({"asset": "Mesh", "primitive": "Sphere", "segments": 2})",
         "coarse.json: Mesh.segments: must be from 3 to 128"},
        {"tex.json", R"({"asset": "Texture", "size": 100})",
         "tex.json: Texture.size: must be a power of two"},
    };
    for (const Case& c : cases) {
        const std::string errors = ErrorsOf(c.file, c.text);
        // A substring match, so further text around the message is allowed. The Torus case relies
        // on this and leaves out the list of accepted values.
        EXPECT_NE(errors.find(c.error), std::string::npos) << "want: " << c.error << "\ngot:  " << errors;
    }
}

TEST_F(RenderContent, ComponentFieldsAreCheckedInScenes) {
    // Five faults across three objects: a lifetime whose minimum 2 is above its maximum 1, a burst
    // count that is not whole, a zero field of view, a far plane too close and a bar with an empty
    // range. The camera gives no nearClipPlane, so its far plane is judged against the default.
    lib->SetFileText("s.json", R"({"objects": [
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "startLifetime": [2, 1], "bursts": [[0, 2.5]]}]},
        {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 0, "farClipPlane": 0.1}]},
        {"name": "Bar", "components": [{"type": "BillboardBar", "minValue": 10, "maxValue": 10}]}]})");
    engine::ContentErrors errors;
    EXPECT_EQ(lib->LoadScene("s.json", errors), nullptr);
    const std::string all = engine::JoinErrors(errors);
    // All five messages must come from the single load, so checking has to go on past the first
    // error, both within one component and across objects.
    for (const char* want :
         {"s.json: Sparks: ParticleSystem.startLifetime: must be [min, max]",
          "s.json: Sparks: ParticleSystem.bursts: item 0: expected [time >= 0, a whole count >= 0]",
          "s.json: Eye: Camera.fieldOfView: must be between 0 and 180 degrees",
          "s.json: Eye: Camera.farClipPlane: must be beyond nearClipPlane",
          "s.json: Bar: BillboardBar.maxValue: must be more than minValue"})
        EXPECT_NE(all.find(want), std::string::npos) << "want: " << want << "\ngot:\n" << all;
}

TEST_F(RenderContent, TheSampleLevelLoadsCleanAndRunsHeadless) {
    auto content = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    engine::ContentErrors errors;
    ASSERT_NE(content->LoadScene("scenes/Sample.json", errors), nullptr) << engine::JoinErrors(errors);
    // The build list holds just this scene, so index 0 in the next load means the sample level.
    W().SetBuildList(content->MakeBuildEntries({"scenes/Sample.json"}));
    ASSERT_NE(W().LoadSceneNow(0), nullptr);
    // One second of updates gives the effects time to emit before the particles are counted.
    Step(60);
    const auto& rw = engine::RenderWorld::Current();
    EXPECT_GT(rw.renderers.size(), 100u);
    EXPECT_EQ(rw.cameras.size(), 1u);
    EXPECT_EQ(rw.lights.size(), 1u);
    int particles = 0;
    // The sum covers every registered system, so no single effect has to reach the threshold.
    for (const engine::ParticleSystem* ps : rw.particleSystems) particles += ps->ParticleCount();
    EXPECT_GT(particles, 20) << "the effects play on their own";
    // Nothing in this test adds the renderer module, so the registrations and particles above came
    // about without it.
    EXPECT_EQ(W().FindModule<engine::SceneRenderer>(), nullptr);
}

}  // namespace
