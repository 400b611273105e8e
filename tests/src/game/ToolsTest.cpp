// The loading text's dots against the game clock, its screen during a level load, and the
// mini-scene camera's attach-and-glide.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/LevelsController.h"
#include "game/LoadingScreen.h"
#include "game/LoadingScreenSwitch.h"
#include "game/MiniSceneHelper.h"
#include "game/MiniScenePlayer.h"
#include "src/GameFixture.h"

namespace {

using engine::Vec3;

// Checks tools that depend on time by stepping a counted number of frames, sixty to the second.
// The dots are computed from seconds and speed alone and need no world, while the label, the
// loading screen and the camera run in small scenes written as JSON. The loading screen answers
// the level controller's events. MiniScenePlayer drives MiniSceneHelper, which makes the camera a
// child of an anchor and glides its local position to zero.
TEST(LoadingText, DotsFollowTheGameClock) {
    struct Case {
        double seconds;
        float speed;
        int dots;
    };
    // The dots are the whole part of seconds times speed, modulo 4: 1.25 s at speed 2 gives 2.5
    // and so 2 dots, and 4.5 s at speed 1 gives 4 and so none again.
    for (const Case& c : {Case{0.5, 1, 0}, Case{1.5, 1, 1}, Case{2.5, 1, 2}, Case{3.5, 1, 3}, Case{4.5, 1, 0},
                          Case{1.25, 2, 2}, Case{100.0, 0, 0}})
        EXPECT_EQ(LoadingScreen::DotsAt(c.seconds, c.speed), c.dots)
            << c.seconds << " s at speed " << c.speed;
}

class Tools : public gametest::GameFixture {
public:
    // Reads the screen's state inside the event; the pointer has to be set before the event can
    // come.
    void AtLoadingStart() { shownAtStart = screen->ActiveSelf(); }
    void AtLoaded() { shownAtLoaded = screen->ActiveSelf(); }

protected:
    engine::SceneObject* screen = nullptr;
    // Both start as the opposite of what the test expects, so a handler that is never called makes
    // it fail.
    bool shownAtStart = false, shownAtLoaded = true;
};

TEST_F(Tools, TheLoadingLabelIsRewrittenEveryFrameFromTheClock) {
    Boot({{"scenes/Main.json", R"({"objects": [{"name": "Screen", "components": [
              {"type": "LoadingScreen", "loadingTMP": "Screen/Label"}],
              "children": [{"name": "Label", "components": [{"type": "Text", "text": "x"}]}]}]})"}},
         {"scenes/Main.json"});
    auto* label = main->Find("Screen/Label")->Get<engine::Text>();
    Step(30);  // half a second
    EXPECT_EQ(label->GetText(), "Loading");
    // 90 frames in all make 1.5 seconds, hence one dot.
    Step(60);
    EXPECT_EQ(label->GetText(), "Loading.");
    // The foreign text is gone after the next steps, so the label is built anew and not extended.
    // At 150 frames, 2.5 seconds, it has two dots.
    label->SetText("something else");
    Step(60);
    EXPECT_EQ(label->GetText(), "Loading..");
}

TEST_F(Tools, TheLoadingScreenShowsFromLoadingStartUntilTheLevelIsLoaded) {
    std::string mainScene = MainScene();
    // The last "]" of the main scene's text has to be the one that closes its object list; the new
    // object goes in just before it. Its screen starts inactive, so only the switch can show it.
    mainScene.insert(mainScene.rfind(']'), R"(, {"name": "Loading UI", "components": [
        {"type": "LoadingScreenSwitch", "screen": "Loading UI/Screen"}],
        "children": [{"name": "Screen", "active": false}]})");
    Boot({{"scenes/Main.json", mainScene}, {"scenes/L1.json", LevelScene("One")}},
         {"scenes/Main.json", "scenes/L1.json"});
    screen = main->Find("Loading UI/Screen");
    // Listening after the switch: its answer is already there when these run.
    Step();
    LevelsController::Instance->OnLevelLoadingStart.Add(this, &Tools::AtLoadingStart);
    LevelsController::Instance->OnLevelLoaded.Add(this, &Tools::AtLoaded);
    // Stops at the first frame that shows the screen, and after ten frames at the latest, so a
    // screen that never appears fails the check instead of hanging the test.
    for (int i = 0; i < 10 && !screen->ActiveSelf(); ++i) Step();
    EXPECT_TRUE(screen->ActiveSelf());
    Step(10);
    EXPECT_TRUE(shownAtStart);
    EXPECT_FALSE(shownAtLoaded);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(W().SceneCount(), 2u);
}

class MiniScene : public gametest::GameFixture {
protected:
    // The rig is moved and the anchors are moved and turned, so local and world values differ and
    // cannot be mistaken for each other. The one step at the end is the frame in which the helper
    // hides itself.
    void SetUp() override {
        Boot({{"scenes/Main.json", R"({"objects": [
                 {"name": "Rig", "position": [0, 2, -5], "children": [
                   {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, 0], "rotation": [10, 0, 0],
                    "components": [{"type": "Camera"}]}]},
                 {"name": "Anchor 0", "position": [4, 3, 10], "rotation": [20, -90, 0]},
                 {"name": "Anchor 1", "position": [-6, 8, 2], "rotation": [0, 45, 0]},
                 {"name": "Mini Scene", "components": [
                   {"type": "MiniSceneHelper", "CameraPositions": ["Anchor 0", "Anchor 1"]}]},
                 {"name": "Tour", "components": [{"type": "MiniScenePlayer", "helper": "Mini Scene",
                   "shots": [1, 0], "glideTime": 0.5, "hold": 0.25}]}]})"}},
             {"scenes/Main.json"});
        camera = main->Find("Rig/Main Camera");
        helperObject = main->Find("Mini Scene");
        helper = helperObject->Get<MiniSceneHelper>();
        Step();
    }

    // On the anchor: its child, at its place, facing along it.
    void ExpectOn(int anchor) {
        // The local values are compared exactly, because a landing sets them and does not merely
        // come close. The world position is computed through the parent, so it gets a tolerance.
        engine::SceneObject* a = main->Find("Anchor " + std::to_string(anchor));
        ASSERT_EQ(camera->GetTransform().Parent(), &a->GetTransform());
        EXPECT_EQ(camera->GetTransform().LocalPosition(), Vec3(0.0f));
        EXPECT_EQ(camera->GetTransform().LocalRotation(), engine::IdentityQuat());
        testing_support::ExpectNear(camera->GetTransform().Position(), a->GetTransform().Position());
    }

    engine::SceneObject* camera = nullptr;
    engine::SceneObject* helperObject = nullptr;
    MiniSceneHelper* helper = nullptr;
};

TEST_F(MiniScene, HidesItselfAtItsFirstFrameAndShowsForAScene) {
    EXPECT_FALSE(helperObject->ActiveSelf());
    helper->StartScene();
    EXPECT_TRUE(helperObject->ActiveSelf());
    helper->StopScene();
    EXPECT_FALSE(helperObject->ActiveSelf());
}

TEST_F(MiniScene, WithNoTimeTheCameraIsPlacedOnTheAnchorWithinTheCall) {
    int calls = 0;
    // With a time of 0 the callback has run before SetCamera returns; the frames stepped below
    // show that it does not run a second time.
    EXPECT_TRUE(helper->SetCamera(1, 0.0f, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    ExpectOn(1);
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(helper->SetCamera(0, 0.0f));  // no callback: nothing to call
    ExpectOn(0);
}

TEST_F(MiniScene, AGlideLandsExactlyOnTheAnchorWhenOneSecondHasPassed) {
    helper->StartScene();
    const Vec3 before = camera->GetTransform().Position();
    int calls = 0;
    ASSERT_TRUE(helper->SetCamera(0, 1.0f, [&] { ++calls; }));
    // Attached at once, keeping its place in the world.
    EXPECT_EQ(camera->GetTransform().Parent(), &main->Find("Anchor 0")->GetTransform());
    testing_support::ExpectNear(camera->GetTransform().Position(), before);
    // Keeping the world position under a new parent leaves a local offset, and this offset is what
    // the glide takes down to zero.
    const Vec3 startLocal = camera->GetTransform().LocalPosition();

    Step(30);
    // The glide is linear in position: 30 of 60 frames leave half of the offset.
    testing_support::ExpectNear(camera->GetTransform().LocalPosition(), startLocal * 0.5f, 1e-3f);
    // After 59 frames the camera is still short of the anchor and the callback has not run; the
    // 60th frame brings both.
    Step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(camera->GetTransform().LocalPosition(), Vec3(0.0f));
    Step();
    EXPECT_EQ(calls, 1);
    ExpectOn(0);
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(MiniScene, AnAnchorOutsideTheListChangesNothing) {
    engine::Transform* parent = camera->GetTransform().Parent();
    const Vec3 local = camera->GetTransform().LocalPosition();
    int calls = 0;
    // The list has two anchors, so these are the first numbers outside it at either end. The
    // camera keeps its parent and place, and the callback is not run even though the time is 0.
    for (int bad : {-1, 2}) {
        EXPECT_FALSE(helper->SetCamera(bad, 0.0f, [&] { ++calls; }));
        EXPECT_EQ(camera->GetTransform().Parent(), parent);
        EXPECT_EQ(camera->GetTransform().LocalPosition(), local);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(MiniScene, APlayedTourVisitsEachShotAndBringsTheCameraHome) {
    auto* tour = main->Find("Tour")->Get<MiniScenePlayer>();
    // The tour hangs the camera under the anchors, so the parent and the local position are kept
    // here to check that both come back.
    engine::Transform* home = camera->GetTransform().Parent();
    const Vec3 homeLocal = camera->GetTransform().LocalPosition();
    tour->Play();
    EXPECT_TRUE(helperObject->ActiveSelf());
    tour->Play();  // ignored while playing
    Step(30);      // half a second: on the first shot
    // The shots are listed as 1, 0, so the tour goes to Anchor 1 first.
    ExpectOn(1);
    // The hold takes 15 frames and the glide 30, so 50 frames reach Anchor 0 and end inside its
    // own hold, with the tour still playing.
    Step(50);  // held a quarter of a second, then the second glide (a frame's wait between the steps)
    ExpectOn(0);
    EXPECT_TRUE(tour->IsPlaying());
    // Two shots of 45 frames make 90, plus the waits between steps; this brings the total to 100.
    Step(20);
    EXPECT_FALSE(tour->IsPlaying());
    EXPECT_FALSE(helperObject->ActiveSelf());
    EXPECT_EQ(camera->GetTransform().Parent(), home);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), homeLocal);
}

}  // namespace
