// Shooters and titans: the firing rhythms, a death that stops them and explodes the last shot,
// the level's end, the titans' charge and throw, and the huge projectile that loses the level.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "combat/ProjectileController.h"
#include "enemies/EnemyHealthController.h"
#include "enemies/EnemyShooter.h"
#include "enemies/TitanProjectile.h"

namespace fighttest {
namespace {

// Runs shooters and titans from their shipped templates frame by frame, checking when shots
// appear, what a death or the level's end cuts short, and how a titan's ball is thrown. Start
// builds the scene and begins the fight, so the frames a test steps afterwards count from that
// moment, 60 to the second. Results are read from projectile counts, object state and the journal
// of game events.
class Shooters : public FightTest {
protected:
    // Adds a player only if the test has not placed one. The frame stepped before GameStart is not
    // part of the timing: frame 1 of a later count is the first after GameStart.
    EnemyShooter& Start(const std::string& path, const Vec3& at = Vec3(0, 0, 40)) {
        if (!player) MakePlayer();
        engine::SceneObject& e = Spawn(path, at);
        Step();
        auto& s = *e.Get<EnemyShooter>();
        s.GameStart();
        return s;
    }
    static size_t Shots() { return engine::FindAll<ProjectileController>().size(); }
    // The frames (counted from the start) in which a new shot appeared, within `seconds`.
    std::vector<int> ShotFrames(double seconds) {
        std::vector<int> frames;
        size_t before = Shots();
        for (int f = 1; f <= Seconds(seconds); ++f) {
            Step();
            const size_t now = Shots();
            // Compares with the previous frame, and a lower total becomes the new baseline too:
            // when the count goes 1, 0, 1, the second shot still registers as new.
            if (now > before) frames.push_back(f);
            before = now;
        }
        return frames;
    }
};

TEST_F(Shooters, EachShooterFiresOnItsRhythm) {
    struct Case {
        const char* path;
        std::vector<double> at;  // seconds after the start
    };
    for (const Case& c : {Case{"templates/enemies/FireShooter.json", {5.5, 10.0, 14.5}},
                          Case{"templates/enemies/IceShooter.json", {3.5, 7.0, 10.5, 14.0}}}) {
        SCOPED_TRACE(c.path);
        FreshWorld();
        Start(c.path, Vec3(0, 0, 200));  // far: the shots explode on their fuse, not on the player
        std::vector<int> expected;
        // 5.5 s becomes frame 330 and 3.5 s frame 210. The window of 15 s is 900 frames, too short
        // for a further fire shot at 19 s or ice shot at 17.5 s.
        for (double s : c.at) expected.push_back(Seconds(s));
        const std::vector<int> got = ShotFrames(15);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 2) << i;
    }
}

TEST_F(Shooters, AShotFliesAlongTheShootersFacingAndBelongsToItsScene) {
    EnemyShooter& s = Start("templates/enemies/IceShooter.json", Vec3(0, 0, 20));
    Step(Seconds(3.5) + 1);
    ASSERT_NE(s.LastProjectile(), nullptr);
    auto* shot = s.LastProjectile();
    const Vec3 from = shot->GetTransform().Position();
    Step(Seconds(1));  // 0.5 s waiting, then flying toward the player at -Z
    EXPECT_LT(shot->GetTransform().Position().z, from.z - 1.0f);
    EXPECT_EQ(shot->GetScene(), s.GetSceneObject().GetScene());
}

TEST_F(Shooters, KillingAShooterBeforeItsFirstShotMeansItNeverFires) {
    EnemyShooter& s = Start("templates/enemies/FireShooter.json");
    Step(Seconds(5));
    // This is frame 300, with the first shot due at 330; a living shooter would fire three times
    // in the ten seconds watched.
    s.Get<EnemyHealthController>()->TakeDamage(100);
    EXPECT_TRUE(ShotFrames(10).empty());
}

TEST_F(Shooters, AShootersDeathExplodesItsLastShotInMidAir) {
    EnemyShooter& s = Start("templates/enemies/IceShooter.json", Vec3(0, 0, 60));
    Step(Seconds(3.5) + 1);
    // The Ref turns false once its object is destroyed, so it can still be asked after the
    // explosion, when a plain pointer would dangle.
    engine::Ref<engine::SceneObject> shot(s.LastProjectile());
    ASSERT_TRUE(shot);
    s.Get<EnemyHealthController>()->TakeDamage(100);
    Step();
    EXPECT_FALSE(shot);
    bool exploded = false;
    for (auto* o : engine::World::Current()->FindAllWithTag("Untagged"))
        exploded |= o->Name() == "Ice Explosion";
    EXPECT_TRUE(exploded);
}

TEST_F(Shooters, TheLevelsEndStopsTheShooting) {
    Start("templates/enemies/FireShooter.json", Vec3(0, 0, 200));
    Step(Seconds(4));  // inside the "Attack" wait before the first shot
    GameC::Instance->LevelEnd(true);
    EXPECT_TRUE(ShotFrames(10).empty());
}

TEST_F(Shooters, ATitanChargesItsBallAndThrowsItOnceAndTheBallLosesTheLevel) {
    struct Case {
        const char* path;
        const char* ball;
        float scale;
    };
    for (Case c : {Case{"templates/enemies/FireTitan.json", "Titan Ball", 1.5f},
                   Case{"templates/enemies/IceTitan.json", "Titan Spikes", 1.0f}}) {
        SCOPED_TRACE(c.path);
        FreshWorld();
        EnemyShooter& s = Start(c.path, Vec3(0, 0, 60));
        engine::Transform* ball = s.GetTransform().Find(c.ball);
        ASSERT_NE(ball, nullptr);
        // Checkpoints in frames from the start: the ball is hidden at 178, shown at 181,
        // full-sized but still at 601, and flying at 663. The pointer was fetched earlier because
        // a thrown ball is no longer a child that Find could reach.
        Step(Seconds(3) - 2);
        EXPECT_FALSE(ball->GetSceneObject().ActiveSelf());
        Step(3);
        EXPECT_TRUE(ball->GetSceneObject().ActiveSelf());
        Step(Seconds(7));
        EXPECT_NEAR(ball->LocalScale().x, c.scale, 1e-3f);
        auto& projectile = *ball->GetSceneObject().Get<TitanProjectile>();
        EXPECT_FALSE(projectile.IsMoving());
        Step(Seconds(1) + 2);
        EXPECT_TRUE(projectile.IsMoving());
        EXPECT_EQ(ball->Parent(), nullptr);  // thrown: it flies on its own
        Take();
        engine::Ref<engine::SceneObject> alive(&ball->GetSceneObject());
        for (int i = 0; i < Seconds(3) && alive; ++i) Step();
        EXPECT_FALSE(alive);
        EXPECT_EQ(Take(), Lines{"level end false"});
    }
}

TEST_F(Shooters, ATitanKilledBeforeTheThrowNeverThrows) {
    EnemyShooter& s = Start("templates/enemies/FireTitan.json", Vec3(0, 0, 60));
    auto& ball = *s.GetTransform().Find("Titan Ball")->GetSceneObject().Get<TitanProjectile>();
    Step(Seconds(10));
    // Three hits of 34 add up to 102, dealt at frame 600 while the ball is still held. The two
    // seconds after run to frame 720, past the 663 by which a living titan has thrown.
    for (int i = 0; i < 3; ++i) s.Get<EnemyHealthController>()->TakeDamage(34);
    Step(Seconds(2));
    EXPECT_FALSE(ball.IsMoving());
    EXPECT_EQ(Take(), (Lines{"enemies true", "enemies false"}));
}

}  // namespace
}  // namespace fighttest
