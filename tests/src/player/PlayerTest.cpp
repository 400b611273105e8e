// The player's character on a small level: a straight path with a jump trigger and a zone, a
// camera rig with three view points. Everything runs through the real game: the main scene's
// input, GameC's events, physics contacts, tweens and routines, stepped at 1/60 s.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/path/LevelPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Input.h"
#include "engine/tween/Ease.h"
#include "game/GameC.h"
#include "input/InputSystem.h"
#include "player/LaunchController.h"
#include "player/MovementController.h"
#include "player/PlayerController.h"
#include "player/PlayerPathFollow.h"
#include "player/ViewController.h"
#include "src/GameFixture.h"

namespace {

using engine::Input;

// A path along +z of `length`; a jump trigger at z = 10 and a zone at z = 30 when asked for.
std::string Level(float length, const std::string& end, bool obstacles) {
    std::string s = R"({"objects": [
        {"name": "Path", "components": [{"type": "LevelPath", "anchors": [[0, 0, 0], [0, 0, )" +
                    std::to_string(length / 2) + "], [0, 0, " + std::to_string(length) +
                    R"(]], "spacing": 0.1}]},
        {"name": "Player", "tag": "Player", "components": [
            {"type": "PlayerController"},
            {"type": "PlayerPathFollow", "pathObject": "Path", "endOfPathInstruction": ")" +
                    end + R"("},
            {"type": "MovementController"},
            {"type": "LaunchController"},
            {"type": "Animator", "graph": "graphs/player.json"},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Rig", "components": [
            {"type": "ViewController", "_viewTargets": ["Views/V1", "Views/V2", "Views/V3"], "_cameraAnimator": "Rig/Camera"},
            {"type": "FollowPosition", "target": "Player"}],
         "children": [{"name": "Camera", "position": [0, 3, -5], "components": [{"type": "Animator", "graph": "graphs/camera.json"}]}]},
        {"name": "Views", "children": [{"name": "V1", "position": [0, 0, 40]}, {"name": "V2", "position": [40, 0, 40]},
                                       {"name": "V3", "position": [-40, 0, 40]}]})";
    if (obstacles)
        s += R"(,
        {"name": "Jump", "position": [0, 0, 10], "components": [{"type": "JumpTrigger"}, {"type": "BoxCollider", "size": [4, 4, 1], "isTrigger": true}]},
        {"name": "Zone", "tag": "Trigger Zone", "position": [0, 0, 30], "components": [{"type": "BoxCollider", "size": [4, 4, 1], "isTrigger": true}]})";
    return s + "]}";
}

class Walk : public gametest::GameFixture {
protected:
    void BootLevel(const std::string& level) {
        ASSERT_NO_FATAL_FAILURE(BootPlayable(level));
        GameC::Instance->OnStageStart.Add(this, &Walk::StageStarted);
        GameC::Instance->OnLevelEnd.Add(this, &Walk::LevelEnded);
        ASSERT_NO_FATAL_FAILURE(AwaitCharacter());
        Step();
    }
    PlayerPathFollow& follow() { return *player->Get<PlayerPathFollow>(); }
    LaunchController& launch() { return *player->Get<LaunchController>(); }
    ViewController& view() { return *ViewController::Instance; }
    bool Walking() { return player->Get<engine::Animator>()->GetBool("Walk"); }
    float Z() { return player->GetTransform().Position().z; }
    // Steps until `done` holds (at most `limit` frames); false if it never did.
    template <class F>
    bool StepUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    engine::Vec3 RigForward() { return view().GetTransform().Forward(); }

public:
    int stageStarts = 0;
    // One entry per level end in the order they came, true for a win. Repeated ends stay visible
    // because nothing is merged.
    std::vector<bool> levelEnds;
    void StageStarted() { ++stageStarts; }
    void LevelEnded(bool win) { levelEnds.push_back(win); }
};

TEST_F(Walk, StandsAtThePathStartUntilTheFirstTouch) {
    BootLevel(Level(100, "Stop", true));
    // The first frame moved it by one frame of the default speed, then the speed went to 0.
    EXPECT_NEAR(follow().distanceTravelled, 5.0f / 60.0f, 1e-4f);
    EXPECT_FLOAT_EQ(follow().speed, 0.0f);
    const float z = Z();
    Step(60);
    EXPECT_FLOAT_EQ(Z(), z);
    EXPECT_FALSE(follow().GetMoveAbility());
    EXPECT_FALSE(launch().canShoot);
    EXPECT_EQ(view().CurrentTarget(), 0);
}

TEST_F(Walk, TheFirstTouchStartsTheWalkAndASecondChangesNothing) {
    BootLevel(Level(100, "Stop", false));
    Touch();
    EXPECT_TRUE(follow().GetMoveAbility());
    EXPECT_TRUE(Walking());
    EXPECT_EQ(view().CurrentTarget(), 1);
    // The speed climbs from 0 to 10 over about a second, so it is near 5 here and has settled at
    // 10 after the next 30 frames.
    Step(28);  // half a second after the touch
    EXPECT_NEAR(follow().speed, 5.0f, 0.5f);
    Step(30);
    EXPECT_NEAR(follow().speed, 10.0f, 1e-3f);
    const engine::Vec3 forward = RigForward();
    EXPECT_NEAR(forward.z, 1.0f, 0.02f) << "the rig looks at the first view point";
    // Half a second after this touch a restarted ramp would be near 5 again, and a second turn
    // request would have moved the target to 2. Both are ruled out below.
    Touch();
    Step(30);
    EXPECT_EQ(view().CurrentTarget(), 1);
    EXPECT_NEAR(follow().speed, 10.0f, 1e-3f);
    testing_support::ExpectNear(RigForward(), forward, 1e-4f);
}

TEST_F(Walk, AJumpStopsWaitsAndDashesWhileTheCameraTurnIsCutOff) {
    BootLevel(Level(100, "Stop", true));
    // An endless tween of somebody else's, such as the HUD legend's spin, outlives the jump.
    float spin = 0.0f;
    engine::Tween::To([&] { return spin; }, [&](float v) { spin = v; }, 1.0f, 1.0f).SetLoops(-1);
    Touch();
    ASSERT_TRUE(StepUntil([&] { return view().CurrentTarget() == 2; })) << "the jump trigger fired";
    auto* trigger = engine::World::Current()->GetSceneByBuildIndex(1)->Find("Jump");
    const float atEntry = follow().speed;
    EXPECT_NEAR(atEntry, 10.0f, 1.0f) << "walking, its first frame of slowing down at most";
    Step(12);  // 0.2 s: stopped
    EXPECT_NEAR(follow().speed, 0.0f, 1e-3f);
    EXPECT_EQ(trigger->Get<engine::BoxCollider>(), nullptr) << "the trigger fires once";
    Step(10);  // still waiting at 0.37 s
    EXPECT_NEAR(follow().speed, 0.0f, 1e-3f);
    const engine::Vec3 turning = RigForward();
    Step(3);  // the dash began at 0.4 s and killed the camera turn where it stood
    const engine::Vec3 cut = RigForward();
    EXPECT_GT(follow().speed, 0.0f);
    EXPECT_GT(cut.x, turning.x - 1e-4f);
    // Looking straight at the second view point would be x = 0.79 (40 across, 31 ahead).
    EXPECT_GT(cut.x, 0.5f);
    EXPECT_LT(cut.x, 0.77f) << "the rig never reached the second view point";
    Step(18);  // 0.3 s of dash
    EXPECT_NEAR(follow().speed, 25.0f, 1e-3f);
    testing_support::ExpectNear(RigForward(), cut, 1e-5f);
    EXPECT_EQ(view().CurrentTarget(), 2);
    const float before = spin;
    Step(3);
    EXPECT_NE(spin, before) << "the jump stopped a tween that was not its own";
}

TEST_F(Walk, AZoneStopsTheWalkOpensCastingAndTheStageEndResumes) {
    BootLevel(Level(100, "Stop", true));
    Touch();
    // The character passes the jump trigger and dashes before it reaches the zone, all within
    // StepUntil's default limit.
    ASSERT_TRUE(StepUntil([&] { return stageStarts == 1; }));
    EXPECT_TRUE(launch().canShoot);
    EXPECT_FALSE(follow().GetMoveAbility());
    EXPECT_FALSE(Walking());
    // With the move ability off the position has to hold exactly, whatever the speed says; the
    // speed is checked on its own after the Stop below.
    const float z = Z();
    Step(30);
    EXPECT_FLOAT_EQ(Z(), z);
    // What a zone does on entry: the speed comes to 0 in 0.1 s.
    MovementController::Instance->Stop(0.1f);
    Step(6);
    EXPECT_NEAR(follow().speed, 0.0f, 1e-3f);

    // Casting closes inside this call, while walking comes back only with the next frame. The
    // checks on both sides of the Step pin that order.
    GameC::Instance->StageEnd();
    EXPECT_FALSE(launch().canShoot);
    EXPECT_FALSE(follow().GetMoveAbility()) << "the walk resumes a frame later";
    Step();
    EXPECT_TRUE(follow().GetMoveAbility());
    EXPECT_TRUE(Walking());
    EXPECT_EQ(stageStarts, 1);
}

TEST_F(Walk, TheLevelWonBeforeTheStageEndKeepsTheCharacterInPlace) {
    BootLevel(Level(100, "Stop", true));
    Touch();
    ASSERT_TRUE(StepUntil([&] { return stageStarts == 1; }));
    ASSERT_TRUE(launch().canShoot);
    GameC::Instance->LevelEnd(true);
    EXPECT_FALSE(launch().canShoot) << "the level end closes casting at once";
    // On its own this would make the walk resume a frame later, as the zone test shows. After a
    // won level it must not, and the 30 frames below leave ample time for a late resume to show.
    GameC::Instance->StageEnd();
    EXPECT_FALSE(launch().canShoot);
    Step(30);
    EXPECT_FALSE(follow().GetMoveAbility());
    EXPECT_FALSE(Walking());
    EXPECT_NEAR(player->GetTransform().EulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(Walk, ALossRollsTheCharacterOverAndEndsItsReactions) {
    BootLevel(Level(100, "Stop", true));
    Touch();
    ASSERT_TRUE(StepUntil([&] { return stageStarts == 1; }));
    ASSERT_TRUE(launch().canShoot);
    // Emptied first so that the "level lost" line found below comes from this level end.
    engine::Log::Clear();
    GameC::Instance->LevelEnd(false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "level lost"));
    EXPECT_FALSE(follow().GetMoveAbility());
    EXPECT_FALSE(launch().canShoot);
    // The roll to 90 degrees takes 180 frames, 3 s, so 90 frames are its midpoint. A linear roll
    // would stand at 45 there, which the second check excludes.
    Step(90);  // half of the roll: the in-flash ease is still slow
    const float half = player->GetTransform().EulerAngles().z;
    EXPECT_NEAR(half, 90.0f * engine::Evaluate(engine::Ease::InFlash, 0.5f), 1.0f);
    EXPECT_LT(half, 45.0f);
    Step(90);
    EXPECT_NEAR(player->GetTransform().EulerAngles().z, 90.0f, 0.01f);
    // Touches, stage ends and later level ends reach it no more.
    GameC::Instance->StageEnd();
    Step(2);
    EXPECT_FALSE(follow().GetMoveAbility());
    EXPECT_FALSE(Walking());
}

TEST_F(Walk, EveryEnemyProjectileContactLosesTheLevel) {
    BootLevel(Level(100, "Stop", false));
    auto shoot = [&](const std::string& tag) {
        engine::SceneObject& p = engine::CreateObject("Shot");
        p.SetTag(tag);
        p.GetTransform().SetPosition(player->GetTransform().Position() + engine::Vec3(0, 1, 0));
        p.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        Step();
        engine::Destroy(&p);
        Step();
    };
    shoot("Enemy Projectile");
    shoot("Fire");
    engine::Log::Clear();
    shoot("Enemy Projectile");
    // Both contacts report the loss; the level has one result, so the second is only logged.
    EXPECT_EQ(levelEnds, (std::vector<bool>{false}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "a later loss is not counted"));
}

TEST_F(Walk, WithLoopTheWalkStartsOverAfterThePathsEnd) {
    BootLevel(Level(20, "Loop", false));
    Touch();
    // The distance keeps growing past the path's length of 20 while the position wraps: 25 along
    // the path is 5 from its start. One frame at speed 10 adds only 0.17, so z stays between 4 and
    // 6.
    ASSERT_TRUE(StepUntil([&] { return follow().distanceTravelled > 25.0f; }));
    EXPECT_LT(Z(), 6.0f);
    EXPECT_GT(Z(), 4.0f);
}

TEST_F(Walk, AnEditedPathReanchorsTheWalkAtTheClosestPoint) {
    BootLevel(Level(100, "Stop", false));
    Touch();
    Step(120);
    const engine::Vec3 before = player->GetTransform().Position();
    auto* path = engine::World::Current()->GetSceneByBuildIndex(1)->Find("Path")->Get<engine::LevelPath>();
    // The path now starts 20 behind: the same place lies 20 further along it.
    path->EditCurve([](engine::PathCurve& p) { p.MoveAnchor(0, {0, 0, -20}); });
    EXPECT_NEAR(follow().distanceTravelled, before.z + 20.0f, 0.1f);
    Step();
    EXPECT_NEAR(Z(), before.z + 10.0f / 60.0f, 0.1f) << "no jump along the path";
}

TEST_F(Walk, WithoutARotationPathTheHeadingStaysAsItWas) {
    BootLevel(Level(100, "Stop", false));
    // The path runs straight along +z, so a heading taken from it would be 0 and not the 30 set
    // here.
    player->GetTransform().SetEulerAngles({0, 30, 0});
    Touch();
    Step(60);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(Walk, PastTheLastViewPointTheCameraStaysAndTheLevelIsNamedOnce) {
    BootLevel(Level(100, "Stop", false));
    Touch();
    // The touch used the first view point, so these two calls use up the second and third.
    view().NextTarget(0.0f);
    view().NextTarget(0.0f);
    Step(2);
    const engine::Vec3 last = RigForward();
    engine::Log::Clear();
    // Both calls ask for a point past the third. The 40 frames after them outlast 0.5 s, so a turn
    // started by mistake would show.
    view().NextTarget(0.5f);
    view().NextTarget(0.5f);
    Step(40);
    testing_support::ExpectNear(RigForward(), last, 1e-5f);
    size_t warnings = 0;
    for (const auto& e : engine::Log::Entries())
        warnings += e.level == engine::LogLevel::Warning && e.Line().find("level.json") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

}  // namespace
