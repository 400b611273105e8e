// Projectiles: the fuse and the flight, which contacts end a projectile of either side, the
// fire ball growing in, and the earth spikes' rise, hold and sink.
#include <gtest/gtest.h>

#include "../enemies/FightFixture.h"
#include "combat/EarthSpikes.h"
#include "combat/ProjectileController.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace fighttest {
namespace {

// The tests drive projectiles from their content templates by counting frames, and watch them
// through engine::Ref, which turns false once the object is destroyed.
class Projectiles : public FightTest {
protected:
    // An explosion is recognised by its object name among the untagged objects of the current
    // world, so one that carried another tag would not be found.
    static bool Exploded(const char* name) {
        for (auto* o : engine::World::Current()->FindAllWithTag("Untagged"))
            if (o->Name() == name) return true;
        return false;
    }
};

TEST_F(Projectiles, AProjectileWaitsHalfASecondThenFliesAndExplodesOnItsFuse) {
    engine::SceneObject& p =
        Spawn("templates/projectiles/IceShard.json", Vec3(0, 1, 0), 90.0f);  // forward: +X
    engine::Ref<engine::SceneObject> alive(&p);
    // Taken from the settings, so that a change of the projectile's speed does not break the test.
    const float speed = p.Get<ProjectileController>()->Settings()->speed;
    // 29 of the 30 waiting frames: the shard must not have moved yet.
    Step(Seconds(0.5) - 1);
    testing_support::ExpectNear(p.GetTransform().Position(), Vec3(0, 1, 0));
    // The last waiting frame and then one second of flight, so x is about 1 x speed. The tolerance
    // of speed / 30 is the way covered in two frames.
    Step(1 + 60);
    EXPECT_NEAR(p.GetTransform().Position().x, speed, speed / 30.0f);
    EXPECT_NEAR(p.GetTransform().Position().z, 0.0f, 1e-3f);
    // This is 270 - 30 - 60 - 2 = 178 steps, 268 since the spawn and two short of the 4.5 s fuse.
    // The 3 steps after the checks reach 271 and pass it.
    Step(Seconds(4.5) - Seconds(0.5) - 60 - 2);
    EXPECT_TRUE(alive);
    EXPECT_FALSE(Exploded("Ice Explosion"));
    // From here on `p` may refer to a destroyed object, so only `alive` is asked.
    Step(3);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(Exploded("Ice Explosion"));
    Step(Seconds(1.6));
    EXPECT_FALSE(Exploded("Ice Explosion"));  // the explosion removes itself
}

TEST_F(Projectiles, WhatEndsAProjectileDependsOnItsSide) {
    struct Case {
        const char* projectile;
        const char* other;
        bool ends;
    };
    const Case cases[] = {
        {"templates/projectiles/FireBall.json", "Player", false},
        {"templates/projectiles/FireBall.json", "Enemy", true},
        {"templates/projectiles/FireBall.json", "Untagged", true},
        {"templates/projectiles/FireBall.json", "Enemy Projectile", true},
        {"templates/projectiles/EnemyFireBall.json", "Player", true},
        {"templates/projectiles/EnemyFireBall.json", "Fire", true},
        {"templates/projectiles/EnemyIceShard.json", "Ice", true},
        {"templates/projectiles/EnemyFireBall.json", "Earth", false},
        {"templates/projectiles/EnemyFireBall.json", "Enemy", false},
        {"templates/projectiles/EnemyFireBall.json", "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.projectile) + " meets " + c.other);
        // A new world for each case keeps earlier explosions and touching objects out of the next
        // one.
        FreshWorld();
        engine::SceneObject& p = Spawn(c.projectile, Vec3(0, 1, 0));
        engine::Ref<engine::SceneObject> alive(&p);
        Step();
        // Called directly after one frame, while the projectile still waits, so a contact counts
        // before the flight too. The Step() that follows lets the destruction take effect.
        p.Get<ProjectileController>()->OnOverlapBegin(Toucher(c.other));
        Step();
        EXPECT_EQ(!alive, c.ends);
    }
}

// Here the contact comes from physics and not from a direct call. The 0.6 s outlast the half
// second in which the fire ball grows.
TEST_F(Projectiles, AFireBallAndAnEnemyProjectileThatMeetBothExplode) {
    engine::SceneObject& mine = Spawn("templates/projectiles/FireBall.json", Vec3(0, 1, 0));
    engine::SceneObject& theirs = Spawn("templates/projectiles/EnemyFireBall.json", Vec3(0.2f, 1, 0));
    engine::Ref<engine::SceneObject> a(&mine), b(&theirs);
    Step(Seconds(0.6));  // the fire ball has grown into the other
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(Projectiles, TheFireBallGrowsToFullSizeWhileItWaits) {
    engine::SceneObject& p = Spawn("templates/projectiles/FireBall.json", Vec3(0, 1, 0));
    EXPECT_NEAR(p.GetTransform().LocalScale().x, 0.1f, 1e-4f);
    Step(Seconds(0.25));
    // Halfway, only the bounds are checked, so the test does not depend on the curve of the
    // growth.
    const float half = p.GetTransform().LocalScale().x;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 1.0f);
    Step(Seconds(0.25) + 1);
    testing_support::ExpectNear(p.GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(Projectiles, EarthSpikesRiseHoldSinkAndTouchOneEnemyOnce) {
    engine::SceneObject& s = Spawn("templates/projectiles/EarthSpikes.json", Vec3(0, -1, 0), 30.0f);
    engine::Ref<engine::SceneObject> alive(&s);
    auto& spikes = *s.Get<EarthSpikes>();
    auto* mesh = s.FindInChildren<engine::SkinnedMeshRenderer>();
    Step();  // the first frame turns them and starts the sequence
    // The angles come back in the range 0 to 360, so -90 reads as 270. The spawn angle of 30
    // becomes 210, a half turn further.
    const Vec3 e = s.GetTransform().EulerAngles();
    EXPECT_NEAR(e.x, 270.0f, 1e-2f);  // -90: the spikes stand up
    EXPECT_NEAR(e.y, 210.0f, 1e-2f);
    // The blend shape runs backwards: 100 is fully drawn in and 0 is fully out.
    EXPECT_LT(spikes.BlendShapeValue(), 100.0f);  // shooting out
    Step(Seconds(0.1) + 1);
    EXPECT_FLOAT_EQ(spikes.BlendShapeValue(), 0.0f);  // out
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 0.0f);
    // About 1.9 s after the start: still out, and still at the spawn height.
    Step(Seconds(1.8));
    EXPECT_FLOAT_EQ(spikes.BlendShapeValue(), 0.0f);  // held
    EXPECT_NEAR(s.GetTransform().Position().y, -1.0f, 1e-4f);
    // About 4.1 s after the start: drawn in again and sunk by 2 units, from -1 to -3.
    Step(Seconds(2.2));
    EXPECT_FLOAT_EQ(spikes.BlendShapeValue(), 100.0f);  // back in
    EXPECT_NEAR(s.GetTransform().Position().y, -3.0f, 1e-3f);
    // The first enemy takes the collider away; a projectile is no reason.
    spikes.OnOverlapBegin(Toucher("Enemy Projectile"));
    // The step comes before the check because a removed component may still be found until the
    // frame ends.
    Step();
    EXPECT_NE(s.Get<engine::Collider>(), nullptr);
    spikes.OnOverlapBegin(Toucher("Enemy"));
    Step();
    EXPECT_EQ(s.Get<engine::Collider>(), nullptr);
    // Brings the total to about 4.6 s, by which time the spikes have removed themselves.
    Step(Seconds(0.4));
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace fighttest
