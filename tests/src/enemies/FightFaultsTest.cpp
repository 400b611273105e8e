// Faults the fight once had, each as a table over the shipped templates: a beaten group or a
// dead enemy that still lost the level, earth spikes that missed a wall (or, standing before it,
// stopped the next cast), a dead titan's bar that came back or stayed, and an enemy's shadow
// left where it stood while its body flew off.
#include <gtest/gtest.h>

#include <algorithm>

#include "FightFixture.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/EnemyGroupHealthController.h"
#include "enemies/EnemyHealthController.h"
#include "enemies/WallHealthController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/RenderWorld.h"
#include "player/LaunchController.h"

namespace fighttest {
namespace {

class FightFaults : public FightTest {
protected:
    // Started by its encounter and through its start frame, far enough ahead that nothing
    // touches the player by itself.
    engine::SceneObject& Started(const std::string& path, const Vec3& at, float heading = 180.0f) {
        if (!player) MakePlayer();
        engine::SceneObject& o = Spawn(path, at, heading);
        Step();
        if (auto* group = o.Get<EnemyGroupController>()) {
            group->GameStart();
        } else {
            o.Get<EnemyController>()->GameStart();
        }
        Step(2);
        return o;
    }
    static void Touch(engine::SceneObject& target, engine::Collider& by) {
        for (auto* c : target.GetAll<engine::Component>()) c->OnOverlapBegin(by);
    }
    static bool Lost(const Lines& journal) {
        return std::find(journal.begin(), journal.end(), "level end false") != journal.end();
    }
    static bool Drawn(const engine::BlobShadow& shadow) {
        const auto& shadows = engine::RenderWorld::Current().shadows;
        return std::find(shadows.begin(), shadows.end(), &shadow) != shadows.end();
    }
};

TEST_F(FightFaults, ABeatenGroupOrADeadEnemyLosesNoLevel) {
    constexpr double kNever = 99.0;
    struct Case {
        const char* what;
        const char* path;
        double beatenAfter;  // seconds after it touched the player; below 0: before it touched
        bool lost;
    };
    const Case cases[] = {
        {"a group that is not beaten", "templates/groups/IceGroup.json", kNever, true},
        {"a group beaten in the frame it touches", "templates/groups/IceGroup.json", 0.0, false},
        {"a group beaten while its members' attacks wait", "templates/groups/IceGroup.json", 0.3, false},
        {"a dead enemy touched and told to attack", "templates/enemies/FireEnemy.json", -1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        engine::SceneObject& target = Started(c.path, Vec3(0, 0, 12));
        auto beat = [&] {
            if (auto* group = target.Get<EnemyGroupHealthController>()) {
                group->TakeDamage(100);
            } else {
                target.Get<EnemyHealthController>()->TakeDamage(100);
            }
        };
        if (c.beatenAfter < 0) beat();
        Touch(target, *player->Get<engine::Collider>());
        if (auto* enemy = target.Get<EnemyController>()) enemy->AttackPlayer();  // as its group would
        if (c.beatenAfter == 0) beat();
        if (c.beatenAfter > 0 && c.beatenAfter < kNever) {
            Step(Seconds(c.beatenAfter));
            beat();
        }
        Step(Seconds(3));  // every attack has had its 1 s of spread and its 1.2 s
        EXPECT_EQ(Lost(Take()), c.lost);
    }
}

TEST_F(FightFaults, EarthSpikesRiseInFrontOfAWallAndCostIt35) {
    struct Case {
        const char* what;
        Vec3 at;  // from the caster at the origin, who turns toward it
        float heading;
    };
    const Case cases[] = {
        {"straight ahead, facing away", Vec3(0, 0.03f, 5), 0.0f},
        {"straight ahead, facing the caster", Vec3(0, 0.03f, 5), 180.0f},
        {"ahead to the left, turned as on level 5", Vec3(-3.73f, 0.03f, 4.31f), -40.9f},
        {"ahead to the right, turned half away", Vec3(3.0f, 0.03f, 4.5f), 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        engine::SceneObject& caster = Spawn("templates/Player.json", Vec3(0), 0.0f);
        player = &caster;
        engine::SceneObject& wall = Spawn("templates/walls/Wall.json", c.at, c.heading);
        Step();
        GameC::Instance->StageStart();  // the character chooses the wall and turns toward it
        Step(Seconds(2));
        auto& launch = *caster.Get<LaunchController>();
        launch.SetShootAbility(true);
        launch.Swipe(LaunchController::SwipeDirection::Up);
        auto spikes = engine::World::Current()->FindAllWithTag("Earth");
        ASSERT_EQ(spikes.size(), 1u);
        // They stand between the caster and the wall, before the face the caster sees.
        const Vec3 w = wall.GetTransform().Position();
        const Vec3 s = spikes[0]->GetTransform().Position() - w;
        EXPECT_GT(glm::dot(Vec3(s.x, 0, s.z), Vec3(-w.x, 0, -w.z)), 0.0f);
        EXPECT_NEAR(glm::length(Vec3(s.x, 0, s.z)), LaunchController::kWallSpikeDistance, 1e-3f);
        Step(Seconds(0.2));
        auto& health = *wall.Get<WallHealthController>();
        EXPECT_FLOAT_EQ(health.HealthAmount(), 65.0f);
        // Having touched the wall they stop nothing: the next cast flies through them to it.
        Step(Seconds(0.4));
        launch.Swipe(LaunchController::SwipeDirection::Left);
        Step(Seconds(1.5));
        EXPECT_FLOAT_EQ(health.HealthAmount(), 30.0f);
        Step(Seconds(3));  // one hit of theirs, while they stand and while they sink
        EXPECT_FLOAT_EQ(health.HealthAmount(), 30.0f);
    }
}

TEST_F(FightFaults, ADeadTitansBarGoesAndStaysGone) {
    struct Titan {
        const char* path;
        const char* counter;  // three of these kill it
    };
    struct Death {
        const char* what;
        bool byHealth;  // its health ran out, and one more hit came in that frame; else told to die
    };
    for (Titan t :
         {Titan{"templates/enemies/FireTitan.json", "Ice"}, Titan{"templates/enemies/IceTitan.json", "Fire"},
          Titan{"templates/enemies/EarthTitan.json", "Earth"}}) {
        for (Death d : {Death{"one hit more in the frame it fell", true},
                        Death{"told to die, as a group tells its members", false}}) {
            SCOPED_TRACE(std::string(t.path) + ": " + d.what);
            FreshWorld();
            engine::SceneObject& e = Started(t.path, Vec3(0, 0, 30));
            auto& enemy = *e.Get<EnemyController>();
            enemy.OnOverlapBegin(Toucher(t.counter));
            engine::Ref<engine::SceneObject> bar(
                &e.Get<EnemyHealthController>()->HealthBar()->GetSceneObject());
            ASSERT_TRUE(bar->ActiveSelf()) << "shown by the first hit";
            if (d.byHealth) {
                for (int i = 0; i < 3; ++i) enemy.OnOverlapBegin(Toucher(t.counter));
            } else {
                enemy.Death();
            }
            EXPECT_FALSE(enemy.GetEnemyStatus());
            EXPECT_FALSE(bar->ActiveSelf());
            int shown = 0;
            for (int i = 0; i < Seconds(5) && bar; ++i) {
                Step();
                if (bar && bar->ActiveInHierarchy()) ++shown;
            }
            EXPECT_EQ(shown, 0) << "frames with the bar in the air";
        }
    }
}

TEST_F(FightFaults, AnEnemysShadowGoesWhenItDies) {
    struct Case {
        const char* path;
        bool group;
    };
    const Case cases[] = {
        {"templates/enemies/FireEnemy.json", false},  {"templates/enemies/IceEnemy.json", false},
        {"templates/enemies/EarthEnemy.json", false}, {"templates/enemies/FireShooter.json", false},
        {"templates/enemies/IceTitan.json", false},   {"templates/enemies/EarthTitan.json", false},
        {"templates/groups/EarthGroup.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FreshWorld();
        engine::SceneObject& o = Started(c.path, Vec3(0, 0, 12));
        std::vector<engine::SceneObject*> bodies;
        if (c.group) {
            for (size_t i = 0; i < o.GetTransform().ChildCount(); ++i) {
                engine::SceneObject& child = o.GetTransform().GetChild(i).GetSceneObject();
                if (child.Get<EnemyController>()) bodies.push_back(&child);
            }
        } else {
            bodies.push_back(&o);
        }
        ASSERT_FALSE(bodies.empty());
        for (auto* b : bodies) {
            ASSERT_NE(b->Get<engine::BlobShadow>(), nullptr) << b->Name();
            EXPECT_TRUE(Drawn(*b->Get<engine::BlobShadow>())) << "a living enemy's shadow is drawn";
        }
        if (c.group) {
            o.Get<EnemyGroupHealthController>()->TakeDamage(100);
        } else {
            o.Get<EnemyHealthController>()->TakeDamage(1000);
        }
        // Until the body is removed 5 s later, its shadow stays off the ground where it stood.
        for (int i = 0; i < Seconds(4.9); ++i) {
            Step();
            for (auto* b : bodies) ASSERT_FALSE(Drawn(*b->Get<engine::BlobShadow>())) << b->Name();
        }
    }
}

}  // namespace
}  // namespace fighttest
