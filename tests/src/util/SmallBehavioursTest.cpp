// The small behaviours: the frame-rate count in game time, the self-removal timer, the turning
// sequence, the separator that lets go of its children, and the animation testers on the
// shipped enemy and camera templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/DebugLogWindow.h"
#include "engine/ui/Text.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"
#include "util/AnimationTester_Animator.h"
#include "util/AnimationTester_Legacy.h"
#include "util/AutoDestroy.h"
#include "util/FPSCounter.h"
#include "util/ObjectRotateControl.h"
#include "util/Spliter.h"

namespace {

using engine::Vec3;

// Tests small components by stepping the world a counted number of frames, 1/60 s each by default,
// and reading what they did to labels, transforms, object lifetime and animator states. Load puts
// a scene given as JSON into a library made from the shipped content, so a test scene can name the
// real templates. Tests that need no scene text create their objects directly.
class Behaviours : public testing_support::WorldTest {
protected:
    // Registration has to come before Load, because the scene text names its components by type
    // string.
    Behaviours() { RegisterGameTypes(); }

    // One scene file of the shipped content folder's templates, loaded as build index 0.
    engine::Scene& Load(const std::string& sceneJson) {
        library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        library->SetFileText("scenes/Test.json", sceneJson);
        W().SetBuildList(library->MakeBuildEntries({"scenes/Test.json"}));
        engine::Scene* scene = W().LoadSceneNow(0);
        EXPECT_NE(scene, nullptr) << (engine::Log::Entries().empty() ? ""
                                                                     : engine::Log::Entries().back().Line());
        return *scene;
    }

    // Held by the fixture so that the library lives on after Load returns.
    std::shared_ptr<engine::ContentLibrary> library;
};

TEST_F(Behaviours, TheFrameCounterCountsTheFramesOfOneSecondOfGameTime) {
    engine::Scene& scene = Load(R"({"objects": [{"name": "Counter", "components": [
        {"type": "Text"}, {"type": "FPSCounter", "counterText": "Counter"}]}]})");
    auto* label = scene.Find("Counter")->Get<engine::Text>();
    auto* counter = scene.Find("Counter")->Get<FPSCounter>();
    // 60 frames make one second, yet the label is still empty: the 61st frame writes the 60
    // counted before it.
    Step(60);
    EXPECT_EQ(label->GetText(), "");
    Step();
    EXPECT_EQ(label->GetText(), "60");
    ASSERT_NE(engine::DebugLogWindow::Find("FPS"), nullptr);
    EXPECT_EQ(engine::DebugLogWindow::Find("FPS")->value, "60");
    Step(60);
    EXPECT_EQ(counter->LastCount(), 60);

    // Half speed: one second of game time takes 120 frames.
    engine::Time::SetTimeScale(0.5f);
    // Each frame now adds 1/120 s of game time, so the counter reads 120 although the frames
    // themselves are no shorter.
    Step(120);
    EXPECT_EQ(label->GetText(), "120");
    Step(120);
    EXPECT_EQ(engine::DebugLogWindow::Find("FPS")->value, "120");
}

TEST_F(Behaviours, AutoDestroyRemovesItsObjectOneSecondAfterItWasEnabled) {
    engine::SceneObject& o = engine::CreateObject("Spark");
    // Switched off before the component is added, so that its first enabling is the
    // SetActive(true) below.
    o.SetActive(false);
    o.AddComponent<AutoDestroy>();
    Step(30);  // while it is switched off the clock does not run
    // The Ref turns false once the object is gone; the plain reference must not be used after
    // that.
    engine::Ref<engine::SceneObject> ref(&o);
    o.SetActive(true);
    // This is 89 frames after creation, well over a second, so being alive shows that the clock
    // started at enabling. Two more frames make 61 since then, just past one second.
    Step(59);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(Behaviours, ARotationTurnsOnceByItsValueAddedToTheRotation) {
    engine::Scene& scene = Load(R"({"objects": [{"name": "Wheel", "rotation": [0, 30, 0], "components": [
        {"type": "ObjectRotateControl", "_rotateValue": [0, 90, 0], "_rotateSpeed": 2}]}]})");
    engine::Transform& t = scene.Find("Wheel")->GetTransform();
    Step(60);
    // _rotateSpeed acts as a duration in seconds: after 1 s of 2 the wheel has turned half of its
    // 90 degrees, 30 + 45 = 75. The tolerance of 2 covers a frame or two, at 0.75 degrees each.
    testing_support::ExpectNear(engine::QuatToEuler(t.Rotation()), Vec3(0, 75, 0), 2.0f);
    // 130 frames in all are past the 2 s end, so the angle must rest at 30 + 90 = 120.
    Step(70);
    testing_support::ExpectNear(engine::QuatToEuler(t.Rotation()), Vec3(0, 120, 0), 1e-2f);
    // Another 4 s would be room for two more turns if the sequence repeated.
    Step(240);  // once only
    testing_support::ExpectNear(engine::QuatToEuler(t.Rotation()), Vec3(0, 120, 0), 1e-2f);
    EXPECT_FALSE(scene.Find("Wheel")->Get<ObjectRotateControl>()->RotateSequence().IsActive());
}

TEST_F(Behaviours, ASeparatorLetsGoOfItsChildren) {
    engine::Scene& scene = Load(R"({"objects": [{"name": "--- Enemies ---", "components": [{"type": "Spliter",
        "textColor": [1, 0.5, 0], "textAlignment": "MiddleLeft"}], "children": [{"name": "Early"}]}]})");
    engine::SceneObject* sep = scene.Find("--- Enemies ---");
    auto* spliter = sep->Get<Spliter>();
    // The scene text gives three numbers, and the alpha left out becomes 1.
    EXPECT_EQ(spliter->TextColor(), (engine::Color{1, 0.5f, 0, 1}));
    // Not set in the scene text, so this is the default.
    EXPECT_EQ(spliter->BackgroundColor(), engine::Color::Black());
    EXPECT_EQ(spliter->TextAlignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_FALSE(spliter->Extend());
    // The children are already released when Load returns, before any frame is stepped.
    EXPECT_EQ(sep->GetTransform().ChildCount(), 0u);
    ASSERT_NE(scene.Find("Early"), nullptr);  // a root now

    engine::SceneObject& late = engine::CreateObject("Late", &sep->GetTransform());
    // Set while still parented; the world position must survive the release on the next frame.
    late.GetTransform().SetPosition(Vec3(1, 2, 3));
    Step();
    EXPECT_EQ(late.GetTransform().Parent(), nullptr);
    testing_support::ExpectNear(late.GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(Behaviours, TheAnimationTestersPlayTheShippedEnemyAndCameraAnimations) {
    engine::Scene& scene = Load(R"({"objects": [
        {"template": "templates/enemies/FireEnemy.json", "name": "Enemy", "position": [0, 0, 10]},
        {"template": "templates/CameraRig.json", "name": "Rig"},
        {"name": "Enemy Tester", "components": [
            {"type": "AnimationTester_Animator", "animator": "Enemy", "trigger": "Attack"},
            {"type": "AnimationTester_Legacy", "anim": "Enemy"}]},
        {"name": "Camera Tester", "components": [
            {"type": "AnimationTester_Animator", "animator": "Rig/Camera Parent", "trigger": "Prepare"}]},
        {"name": "Own", "components": [{"type": "Animator", "graph": "templates/CameraAnimator.json"},
            {"type": "AnimationTester_Legacy"}]}]})");
    auto* enemy = scene.Find("Enemy")->Get<engine::Animator>();
    auto* camera = scene.Find("Rig/Camera Parent")->Get<engine::Animator>();
    Step();
    scene.Find("Enemy Tester")->Get<AnimationTester_Animator>()->Play();
    scene.Find("Camera Tester")->Get<AnimationTester_Animator>()->Play();
    // The triggers need a few frames before the state change can be seen.
    Step(3);
    EXPECT_EQ(enemy->CurrentStateName(), "Attack");
    EXPECT_EQ(camera->CurrentStateName(), "Prepare");

    // The default animation from its start.
    scene.Find("Enemy Tester")->Get<AnimationTester_Legacy>()->Play();
    // The enemy was in Attack a moment ago, so Idle at time 0 with no frame stepped shows that
    // Play restarts at once.
    EXPECT_EQ(enemy->CurrentStateName(), "Idle");
    EXPECT_EQ(enemy->StateTime(), 0.0f);

    // Without a target set, each tester takes the animator of its own object.
    engine::SceneObject* own = scene.Find("Own");
    EXPECT_EQ(own->Get<AnimationTester_Legacy>()->Target(), own->Get<engine::Animator>());
}

}  // namespace
