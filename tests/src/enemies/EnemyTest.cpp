// Single enemies: the damage rule of every kind against every element, the start and its
// sphere-cast check, walking and turning, the attack and the lost level, the rag-doll death,
// the faults the contact rule keeps out, and the reactions to the level's end.
#include <gtest/gtest.h>

#include <cmath>

#include "FightFixture.h"
#include "combat/EnemySettings.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHealthController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"

namespace fighttest {
namespace {

// The tests read what happened from the fixture's journal: "enemies true" when an enemy registers,
// "enemies false" when it dies, plus perfect kills and level ends. Take hands over the lines and
// empties the journal, so each call covers only what came since the last one.
class Enemies : public FightTest {
protected:
    static EnemyController& Enemy(engine::SceneObject& o) { return *o.Get<EnemyController>(); }
    static float Health(engine::SceneObject& o) { return o.Get<EnemyHealthController>()->HealthAmount(); }
    // The trigger is read as a bool and is gone once the animator has taken it, so it has to be
    // asked for before the next Step.
    static bool Trigger(engine::SceneObject& o, const char* name) {
        return o.Get<engine::Animator>()->GetBool(name);
    }
    // An enemy 8 units in front of the player, started and through its start frame.
    engine::SceneObject& Started(const std::string& path, const Vec3& at = Vec3(0, 0, 8)) {
        // The player is made here only if the test has not placed one itself.
        if (!player) MakePlayer();
        engine::SceneObject& e = Spawn(path, at);
        // One frame lets the new enemy register before it is told to start. The two frames after
        // GameStart are needed as well: the start routine sets its flags in the first, and the
        // second is the start frame.
        Step();
        Enemy(e).GameStart();
        Step(2);
        return e;
    }
};

TEST_F(Enemies, EveryKindTakesItsSettingsDamageAndCountsItsCounterAsAPerfectKill) {
    struct Case {
        const char* path;
        const char* counteredBy;
    };
    // Fire and Ice counter each other, while Earth is countered by its own element. Every pairing
    // of kind and element gets its own world, 8 x 3 = 24 in all, so no damage carries over.
    const Case kinds[] = {
        {"templates/enemies/FireEnemy.json", "Ice"},    {"templates/enemies/IceEnemy.json", "Fire"},
        {"templates/enemies/EarthEnemy.json", "Earth"}, {"templates/enemies/EarthTitan.json", "Earth"},
        {"templates/enemies/FireShooter.json", "Ice"},  {"templates/enemies/IceShooter.json", "Fire"},
        {"templates/enemies/FireTitan.json", "Ice"},    {"templates/enemies/IceTitan.json", "Fire"},
    };
    for (const Case& k : kinds) {
        for (std::string tag : {"Fire", "Ice", "Earth"}) {
            SCOPED_TRACE(std::string(k.path) + " hit by " + tag);
            FreshWorld();
            engine::SceneObject& e = Started(k.path);
            const EnemySettings& s = *Enemy(e).Settings();
            // The expected damage is read from the settings the enemy itself uses, so retuning a
            // template does not break this test.
            const float damage = tag == "Fire" ? s.fireDamage : tag == "Ice" ? s.iceDamage : s.earthDamage;
            // -1 is no health that could be expected here, so a callback that was not called
            // cannot pass for one that saw 100.
            float healthAtPerfect = -1;
            recorder->onPerfect = [&] { healthAtPerfect = Health(e); };
            // Discards the line written when the enemy registered.
            Take();
            e.Get<EnemyController>()->OnOverlapBegin(Toucher(tag));
            const bool perfect = tag == k.counteredBy;
            Lines expected;
            // Perfect depends on the pairing and not on the kill: a titan survives the first hit
            // of its counter and still reports "perfect", with no "enemies false" after it. When
            // both lines come, "perfect" is first.
            if (perfect) expected.push_back("perfect");
            if (damage >= 100) expected.push_back("enemies false");
            EXPECT_EQ(Take(), expected);
            // The health is not clamped, so the plain difference holds even if the damage were
            // above 100.
            EXPECT_FLOAT_EQ(Health(e), 100 - damage);
            if (perfect) {
                EXPECT_FLOAT_EQ(healthAtPerfect, 100.0f);  // announced before the damage
            }
            EXPECT_EQ(Enemy(e).GetEnemyStatus(), damage < 100);
        }
    }
}

TEST_F(Enemies, HitsBeforeTheStartAreIgnoredAndTheStartCounts) {
    MakePlayer();
    engine::SceneObject& e = Spawn("templates/enemies/IceEnemy.json", Vec3(0, 0, 8));
    Step();
    // An enemy is counted as soon as it exists, before its encounter starts it.
    EXPECT_EQ(Take(), Lines{"enemies true"});
    // Fire is this enemy's counter and would be a perfect hit, and the player's touch would begin
    // an attack; before GameStart neither has an effect.
    Enemy(e).OnOverlapBegin(Toucher("Fire"));
    Enemy(e).OnOverlapBegin(Toucher("Player"));
    EXPECT_EQ(Health(e), 100.0f);
    EXPECT_TRUE(Take().empty());
    // Longer than an attack takes, which is under 1.3 s from the touch to the lost level, so a
    // wrongly begun one would have shown.
    Step(Seconds(2));
    EXPECT_TRUE(Take().empty());  // no attack
}

TEST_F(Enemies, HealthBarsFollowTheHealthAndTheLabelShowsTheNumber) {
    engine::SceneObject& e = Started("templates/enemies/EarthEnemy.json");
    auto& h = *e.Get<EnemyHealthController>();
    EXPECT_EQ(h.HealthText(), "100");
    EXPECT_FALSE(h.HealthBar()->GetSceneObject().ActiveSelf());  // shown at the first hit
    h.TakeDamage(37.5f);
    EXPECT_EQ(h.HealthText(), "62.5");
    EXPECT_TRUE(h.HealthBar()->GetSceneObject().ActiveSelf());
    // The front bar takes 0.2 s to reach the new value, and one more frame makes sure it has
    // finished. The second bar is slower and must still be above 62.5 here; by 1 s it has caught
    // up.
    Step(Seconds(0.2) + 1);
    EXPECT_FLOAT_EQ(h.HealthBar()->Value(), 62.5f);
    EXPECT_GT(h.AfterHealthBar()->Value(), 62.5f);
    Step(Seconds(0.8));
    EXPECT_FLOAT_EQ(h.AfterHealthBar()->Value(), 62.5f);
    // Two quick hits: the bars run from where they stand to the newest value.
    h.TakeDamage(10);
    // Three frames are 0.05 s, so both bars are still running when the next hit changes their goal
    // from 52.5 to 42.5.
    Step(3);
    h.TakeDamage(10);
    EXPECT_EQ(h.HealthText(), "42.5");
    Step(Seconds(0.2) + 1);
    EXPECT_FLOAT_EQ(h.HealthBar()->Value(), 42.5f);
    Step(Seconds(1));
    EXPECT_FLOAT_EQ(h.AfterHealthBar()->Value(), 42.5f);
    // Past zero: the number goes negative, the enemy dies, the bar is hidden.
    h.TakeDamage(57.5f);
    // 42.5 - 57.5 = -15; the label shows the raw number.
    EXPECT_EQ(h.HealthText(), "-15");
    EXPECT_FALSE(h.HealthBar()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Enemy(e).GetEnemyStatus());
    h.TakeDamage(10);  // a dead enemy is not counted twice
    // Five calls of TakeDamage leave one registration and one death. There is no "perfect" because
    // that belongs to contacts, which these calls bypass.
    EXPECT_EQ(Take(), (Lines{"enemies true", "enemies false"}));
}

TEST_F(Enemies, TheStartCheckLetsOnlyAClearWayOrThePlayerOrAnEnemyTriggerTheStart) {
    struct Case {
        const char* obstacleTag;  // nullptr: nothing in the way
        bool startGame;
    };
    // The obstacle's tag decides: an untagged one holds the start trigger back, while an enemy or
    // the player in the way does not.
    for (Case c : {Case{nullptr, true}, Case{"Untagged", false}, Case{"Enemy", true}, Case{"Player", true}}) {
        SCOPED_TRACE(c.obstacleTag ? c.obstacleTag : "clear");
        FreshWorld();
        // The player stands at z = -30, behind the obstacle at z = -10 as seen from the enemy at z
        // = 8, so the obstacle is met first.
        MakePlayer(Vec3(0, 0, -30));
        if (c.obstacleTag) {
            engine::SceneObject& wall = engine::CreateObject("Obstacle");
            wall.SetTag(c.obstacleTag);
            wall.GetTransform().SetPosition(Vec3(0, 1, -10));  // beyond the cast's radius of 10
            wall.AddComponent<engine::BoxCollider>().SetSize(Vec3(6, 2, 1));
        }
        engine::SceneObject& e = Spawn("templates/enemies/FireEnemy.json", Vec3(0, 0, 8));
        Step();
        Enemy(e).GameStart();
        // GameStart only sets the routine going; the movement flag follows in the frames below.
        EXPECT_FALSE(Enemy(e).IsMoving());
        Step();  // the start routine sets the flags
        Step();  // the start frame
        // This holds in all four cases. A blocked way keeps back the walking animation, not the
        // movement flag.
        EXPECT_TRUE(Enemy(e).IsMoving());
        // The animator takes the trigger at once: it walks when "Start Game" was set.
        EXPECT_EQ(e.Get<engine::Animator>()->CurrentStateName() == "Walk", c.startGame);
    }
}

TEST_F(Enemies, AStartedEnemyTurnsTowardWhereThePlayerStoodAndWalksAtItsSpeed) {
    MakePlayer(Vec3(10, 0, 0));
    // Heading 0 looks along +Z while the player is on the -Z side, so the enemy has to turn by
    // more than a right angle.
    engine::SceneObject& e = Spawn("templates/enemies/FireEnemy.json", Vec3(0, 0, 10), 0.0f);  // facing away
    Step();
    Enemy(e).GameStart();
    // The goal is fixed at GameStart. Moving the player to the opposite side afterwards tells the
    // two behaviours apart: an enemy that followed it would head for -X, but this one must head
    // for x = 10.
    player->GetTransform().SetPosition(Vec3(-50, 0, 0));  // the enemy goes where the player was
    Step(Seconds(3));
    const Vec3 p = e.GetTransform().Position();
    const Vec3 toTarget = glm::normalize(Vec3(10, 0, 0) - p);
    EXPECT_GT(glm::dot(e.GetTransform().Forward(), toTarget), 0.99f);
    EXPECT_NEAR(e.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
    const float speed = Enemy(e).Settings()->speed;
    Vec3 before = p;
    // 60 frames are one second, so the distance covered equals the speed.
    Step(60);
    EXPECT_NEAR(glm::length(e.GetTransform().Position() - before), speed, 0.05f);
}

TEST_F(Enemies, TouchingThePlayerLosesTheLevelAfterTheAttackUnlessTheEnemyDiesFirst) {
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "dies" : "lives");
        FreshWorld();
        engine::SceneObject& e = Started("templates/enemies/FireEnemy.json", Vec3(0, 0, 3));
        Take();
        // At most 3 s to cross the 3 units. The enemy stops moving when it touches the player,
        // which ends the loop and starts the attack's clock.
        for (int i = 0; i < Seconds(3) && Enemy(e).IsMoving(); ++i) Step();  // walks into the player
        ASSERT_FALSE(Enemy(e).IsMoving());
        EXPECT_EQ(e.Get<engine::Animator>()->CurrentStateName(), "Attack");
        EXPECT_TRUE(Take().empty());
        // The level is lost 1.1 to 1.3 s after the touch: 0.6 + 0.5 s still show no loss, and 0.2
        // s later it is there. A death at 0.6 s falls inside the attack and must cancel it,
        // leaving only "enemies false".
        Step(Seconds(0.6));
        if (dies) e.Get<EnemyHealthController>()->TakeDamage(100);
        Step(Seconds(0.5));
        EXPECT_EQ(Take(), dies ? Lines{"enemies false"} : Lines{});
        Step(Seconds(0.2));
        EXPECT_EQ(Take(), dies ? Lines{} : Lines{"level end false"});
    }
}

TEST_F(Enemies, ADeathFallsAsOneRagdollPushedAwayAndIsRemovedAfterFiveSeconds) {
    engine::SceneObject& e = Started("templates/enemies/EarthEnemy.json");
    auto torso = e.GetTransform().Find("Torso");
    auto head = e.GetTransform().Find("Head");
    ASSERT_TRUE(torso && head);
    // The Ref turns false when the object is removed, so it can still be asked after the enemy is
    // gone, unlike the plain reference.
    engine::Ref<engine::SceneObject> alive(&e);
    auto* body = torso->GetSceneObject().Get<engine::Rigidbody>();
    EXPECT_FALSE(body->IsEnabled());  // dormant while it stands
    const Vec3 start = torso->Position();
    e.Get<EnemyHealthController>()->TakeDamage(100);
    // Death hands the body parts to the physics at once, but their colliders stay triggers at
    // first: still so after 0.4 s, solid by 0.6 s.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(torso->GetSceneObject().Get<engine::Collider>()->IsTrigger());
    Step(Seconds(0.4));
    EXPECT_TRUE(torso->GetSceneObject().Get<engine::Collider>()->IsTrigger());
    EXPECT_TRUE(head->GetSceneObject().Get<engine::Joint>()->IsHolding());
    Step(Seconds(0.2));
    EXPECT_FALSE(torso->GetSceneObject().Get<engine::Collider>()->IsTrigger());
    Step(Seconds(1));
    // The player stands at -Z: the enemy falls toward +Z, in one piece.
    EXPECT_GT(torso->Position().z, start.z + 2.0f);
    EXPECT_LT(glm::length(head->Position() - torso->Position()), 1.0f);
    for (const char* limb : {"Left Arm", "Right Arm", "Left Leg", "Right Leg"})
        EXPECT_LT(glm::length(e.GetTransform().Find(limb)->Position() - torso->Position()), 1.2f) << limb;
    // 0.4 + 0.2 + 1 + 3.3 = 4.9 s since the death, so the enemy must still exist; 0.2 s later, at
    // 5.1 s, it must be gone.
    Step(Seconds(3.3));
    EXPECT_TRUE(alive);
    Step(Seconds(0.2));
    EXPECT_FALSE(alive);
}

TEST_F(Enemies, TwoProjectilesInOneBatchKillOnceAndLaterContactsNeverArrive) {
    engine::SceneObject& e = Started("templates/enemies/IceEnemy.json");
    Take();
    // The shots sit 0.1 to either side of the middle of the body, so both touch it in the same
    // physics step.
    const Vec3 centre = e.GetTransform().Position() + Vec3(0, 1, 0);
    Shot("Fire", centre + Vec3(0.1f, 0, 0));
    Shot("Fire", centre - Vec3(0.1f, 0, 0));
    Step();
    // One Fire hit already takes all 100. A second one that counted would add another "perfect"
    // and push the health below zero.
    EXPECT_EQ(Take(), (Lines{"perfect", "enemies false"}));
    EXPECT_FLOAT_EQ(Health(e), 0.0f);
    // After the death: another projectile through the falling rag-doll changes nothing.
    Step(Seconds(1));
    // By now the torso's collider is solid again, so the shot does meet the body; the death is
    // what makes the hit count for nothing.
    Shot("Earth", e.GetTransform().Find("Torso")->Position());
    Step(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(Health(e), 0.0f);
}

TEST_F(Enemies, TheLevelsEndTriggersLevelEndAndStopsTheWalkHalfASecondLater) {
    // At z = 30 the enemy is too far off to reach the player, so only the level's end can stop it.
    engine::SceneObject& e = Started("templates/enemies/FireEnemy.json", Vec3(0, 0, 30));
    GameC::Instance->LevelEnd(true);
    EXPECT_TRUE(Trigger(e, "Level End"));
    // 28 of the 30 frames in half a second: still walking. The next two complete the delay and the
    // walk ends.
    Step(Seconds(0.5) - 2);
    EXPECT_TRUE(Enemy(e).IsMoving());
    Step(2);
    EXPECT_FALSE(Enemy(e).IsMoving());
    // A removed enemy no longer hears of level ends.
    engine::Destroy(&e);
    Step();
    // Nothing is expected afterwards: the check is that the event, and the second that outlasts
    // its delayed stop, run through without touching the removed enemy.
    GameC::Instance->LevelEnd(false);
    Step(Seconds(1));
}

TEST_F(Enemies, EarthSpikesRaisedWhereTheCasterPutsThemReachTheirTarget) {
    struct Case {
        const char* path;
        bool titan;
    };
    // The flag selects the placement rule and not the kind of enemy, which is why the earth titan
    // has it false and uses the short distance.
    for (Case c :
         {Case{"templates/enemies/FireEnemy.json", false}, Case{"templates/enemies/EarthTitan.json", false},
          Case{"templates/enemies/FireTitan.json", true}, Case{"templates/enemies/IceTitan.json", true}}) {
        SCOPED_TRACE(c.path);
        FreshWorld();
        engine::SceneObject& e = Started(c.path, Vec3(0, 0, 20));
        Step(Seconds(0.5));
        // Where the caster raises the spikes: in front of the target, at the caster's height.
        const engine::Transform& t = e.GetTransform();
        const engine::Transform& me = player->GetTransform();
        const Vec3 T = t.Position(), F = t.Forward();
        const float y = me.Position().y;
        // For a target facing -Z, F = (0, 0, -1): the usual rule gives a point 2 in front, 0.7
        // toward -X and 1 below the caster's height. The other rule gives 7 in front, 1 down and
        // 0.8 to the caster's right.
        const Vec3 at = c.titan ? Vec3(T.x, y, T.z) + 7.0f * F - me.Up() + 0.8f * me.Right()
                                : Vec3(T.x + 2 * F.x - 0.7f, y + 2 * F.y - 1, T.z + 2 * F.z);
        engine::ContentErrors errors;
        engine::Instantiate(*library->LoadTemplate("templates/projectiles/EarthSpikes.json", errors), at,
                            me.Rotation());
        const float before = Health(e);
        // Only a drop in health is asked for, because this is about reaching the target; the
        // amounts are checked against the settings elsewhere.
        Step(3);
        EXPECT_LT(Health(e), before);
    }
}

TEST_F(Enemies, EachElementDiesInItsOwnWayAndTheTitanDescends) {
    // Fire: the body wears its own copy of the dissolve material, eaten away over 3 s.
    engine::SceneObject& fire = Started("templates/enemies/FireEnemy.json", Vec3(-3, 0, 8));
    auto* body = fire.GetTransform().Find("Torso/Body")->GetSceneObject().Get<engine::Renderer>();
    auto* flames = fire.GetTransform().Find("Head/Flames");
    fire.Get<EnemyHealthController>()->TakeDamage(100);
    EXPECT_FALSE(flames->GetSceneObject().ActiveSelf());
    // Halfway through the 3 s the value must be on its way, past -0.3 but short of its end at -1.
    // After 3.1 s in total it has to be exactly there.
    Step(Seconds(1.5));
    const float half = body->GetMaterial().GetFloat("_Prop");
    EXPECT_LT(half, -0.3f);
    EXPECT_GT(half, -1.0f);
    // With a copy of its own, one dying enemy does not dissolve the others that share the
    // material.
    EXPECT_TRUE(body->HasOwnMaterial());
    Step(Seconds(1.6));
    EXPECT_FLOAT_EQ(body->GetMaterial().GetFloat("_Prop"), -1.0f);
    // Ice: the intact parts give way to the melting body, whose shape runs 0, 2, ... 98.
    engine::SceneObject& ice = Started("templates/enemies/IceEnemy.json", Vec3(3, 0, 8));
    auto* melt = ice.GetTransform().Find("Melt")->GetSceneObject().Get<engine::SkinnedMeshRenderer>();
    ice.Get<EnemyHealthController>()->TakeDamage(100);
    EXPECT_TRUE(melt->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(ice.GetTransform().Find("Torso/Body")->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(melt->GetBlendShapeWeight(0), 0.0f);
    // The weight grows by 2 a frame: 10 frames give 20. 98 is reached after 49, so at 70 frames it
    // shows that the shape stops there.
    Step(10);
    EXPECT_FLOAT_EQ(melt->GetBlendShapeWeight(0), 20.0f);
    Step(60);
    EXPECT_FLOAT_EQ(melt->GetBlendShapeWeight(0), 98.0f);
    // The titan goes to its height over 4 s while it walks.
    engine::SceneObject& titan = Spawn("templates/enemies/EarthTitan.json", Vec3(0, 6, 30));
    Step();
    Enemy(titan).GameStart();
    // Half of the 4 s: the titan, spawned at height 6, must still be in the air and already nearer
    // to the player, so descent and walk run together. The extra frame below completes the
    // descent.
    Step(Seconds(2));
    EXPECT_GT(titan.GetTransform().Position().y, 0.1f);
    EXPECT_LT(titan.GetTransform().Position().z, 30.0f);
    Step(Seconds(2) + 1);
    EXPECT_NEAR(titan.GetTransform().Position().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace fighttest
