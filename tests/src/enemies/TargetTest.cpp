// Walls and enemy groups made from the shipped templates: a wall's three hits of 35 and its
// removal; a group's one bar, its perfect kills judged by its first member, the death of all
// members at once with one encounter event each, the slide and the members' attack.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/EnemyGroupHealthController.h"
#include "enemies/EnemyHealthController.h"
#include "enemies/WallController.h"
#include "enemies/WallHealthController.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace fighttest {
namespace {

class Targets : public FightTest {
protected:
    engine::SceneObject& Wall() {
        if (!player) MakePlayer();
        engine::SceneObject& w = Spawn("templates/walls/Wall.json", Vec3(0, 0, 6));
        Step();
        return w;
    }
    engine::SceneObject& Group(const std::string& element) {
        if (!player) MakePlayer();
        engine::SceneObject& g = Spawn("templates/groups/" + element + "Group.json", Vec3(0, 0, 12), 0.0f);
        Step();
        return g;
    }
    static void Touch(engine::SceneObject& target, engine::Collider& by) {
        for (auto* c : target.GetAll<engine::Component>()) c->OnOverlapBegin(by);
    }
    static int Members(engine::SceneObject& g) {
        return static_cast<int>(g.GetTransform().ChildCount()) - 2;  // the bar and the effect follow
    }
};

TEST_F(Targets, AWallTakes35FromAnyElementAndFallsAtTheThirdHit) {
    engine::SceneObject& w = Wall();
    WallHealthController& health = *w.Get<WallHealthController>();
    ASSERT_NE(w.GetTransform().Find("Health Bar"), nullptr);
    engine::SceneObject& bar = w.GetTransform().Find("Health Bar")->GetSceneObject();
    EXPECT_FALSE(bar.ActiveSelf()) << "hidden until the first hit";
    EXPECT_EQ(Take(), Lines{"enemies true"});
    Touch(w, Toucher("Player"));  // a wall does nothing to the player
    EXPECT_FLOAT_EQ(health.HealthAmount(), 100.0f);
    Touch(w, Toucher("Fire"));  // before any encounter started
    EXPECT_TRUE(bar.ActiveSelf());
    EXPECT_EQ(health.HealthText(), "65");
    Touch(w, Toucher("Ice"));
    EXPECT_EQ(health.HealthText(), "30");
    EXPECT_EQ(w.GetTransform().Find("Health Bar/Label")->GetSceneObject().Get<engine::Text>()->GetText(),
              "30");
    Step(15);
    EXPECT_NEAR(bar.Get<engine::Slider>()->Value(), 30.0f, 1e-3f) << "the bar follows in 0.2 s";
    EXPECT_TRUE(Take().empty());
    Touch(w, Toucher("Earth"));
    EXPECT_FLOAT_EQ(health.HealthAmount(), -5.0f);
    EXPECT_EQ(Take(), Lines{"enemies false"});
    Touch(w, Toucher("Fire"));  // a hit in the frame of its fall tells the level nothing more
    EXPECT_TRUE(Take().empty());
    engine::Ref<engine::SceneObject> ref(&w);
    Step();
    EXPECT_FALSE(ref) << "removed at the end of the frame";
}

TEST_F(Targets, AGroupShowsOneBarAndItsFirstMemberDecidesThePerfectKill) {
    struct Case {
        const char* group;
        const char* perfect;  // the element that counters the group's first member
    };
    for (const Case& k : {Case{"Ice", "Fire"}, Case{"Earth", "Ice"}, Case{"Fire", "Earth"}}) {
        for (std::string tag : {"Fire", "Ice", "Earth"}) {
            SCOPED_TRACE(std::string(k.group) + " group hit by " + tag);
            FreshWorld();
            engine::SceneObject& g = Group(k.group);
            g.Get<EnemyGroupController>()->GameStart();
            Step(2);
            Take();
            const EnemySettings& s = *g.Get<EnemyGroupController>()->settings;
            const float damage = tag == "Fire" ? s.fireDamage : tag == "Ice" ? s.iceDamage : s.earthDamage;
            // A hit on a member's own collider is left to the group.
            Touch(g.GetTransform().GetChild(1).GetSceneObject(), Toucher(tag));
            EXPECT_TRUE(Take().empty());
            Touch(g, Toucher(tag));
            Lines expected;
            if (tag == k.perfect) expected.push_back("perfect");
            if (damage >= 100)
                for (int i = 0; i < Members(g); ++i) expected.push_back("enemies false");
            EXPECT_EQ(Take(), expected);
            EXPECT_FLOAT_EQ(g.Get<EnemyGroupHealthController>()->HealthAmount(), 100 - damage);
            for (int i = 0; i < Members(g); ++i) {
                auto& member = g.GetTransform().GetChild(static_cast<size_t>(i)).GetSceneObject();
                EXPECT_EQ(member.Get<EnemyController>()->GetEnemyStatus(), damage < 100);
                EXPECT_FALSE(member.GetTransform().Find("Health Bar")->GetSceneObject().ActiveSelf())
                    << "members show no bars of their own";
            }
        }
    }
}

TEST_F(Targets, AGroupDiesAtOnceStopsAndIgnoresLaterHits) {
    // The slide runs opposite to the player's position from the origin: toward a player who
    // stands on the near side of a group further along.
    MakePlayer(Vec3(0, 0, 5));
    engine::SceneObject& g = Group("Fire");
    EXPECT_EQ(Take(), Lines(3, "enemies true"));
    auto& group = *g.Get<EnemyGroupController>();
    group.GameStart();
    Step(60);
    EXPECT_TRUE(group.IsMoving());
    EXPECT_GT(group.Speed(), 0.0f);
    const float z = g.GetTransform().Position().z;
    Step(30);
    EXPECT_LT(g.GetTransform().Position().z, z) << "it slides toward the player";
    for (int i = 0; i < 3; ++i) Touch(g, Toucher("Fire"));  // 3 x 20
    Take();
    Touch(g, Toucher("Earth"));
    EXPECT_EQ(Take(), (Lines{"perfect", "enemies false", "enemies false", "enemies false"}));
    EXPECT_FALSE(group.IsMoving());
    EXPECT_FALSE(group.AcceptsContacts());
    Touch(g, Toucher("Earth"));
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(g.GetTransform().Find("Health Bar")->GetSceneObject().ActiveSelf());
}

TEST_F(Targets, AGroupTouchingThePlayerStopsAndItsMembersAttackWithinASecond) {
    engine::SceneObject& g = Group("Ice");
    auto& group = *g.Get<EnemyGroupController>();
    group.GameStart();
    Step(2);
    Take();
    Touch(g, *player->Get<engine::Collider>());
    EXPECT_FALSE(group.IsMoving());
    Step(Seconds(1.2) - 1);
    EXPECT_TRUE(Take().empty()) << "an attack loses the level 1.2 s after it began";
    Step(Seconds(1.0) + 2);
    const Lines lost = Take();
    EXPECT_FALSE(lost.empty());
    for (const auto& l : lost) EXPECT_EQ(l, "level end false");
}

}  // namespace
}  // namespace fighttest
