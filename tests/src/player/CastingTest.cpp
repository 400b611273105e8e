// Casting with the shipped character: each swipe's element, animation trigger and hands'
// tint; the cooldown and what it ignores; the fire routine's first step; where the earth
// spikes rise for a titan and for an ordinary enemy, through the character's targeting.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "player/LaunchController.h"
#include "player/PlayerViewController.h"
#include "src/enemies/FightFixture.h"

namespace fighttest {
namespace {

using Swipe = LaunchController::SwipeDirection;

class Casting : public FightTest {
protected:
    Casting() { Caster(); }
    void Caster() {
        engine::SceneObject& p = Spawn("templates/Player.json", Vec3(0), 0.0f);
        player = &p;
        Step();
        launch = p.Get<LaunchController>();
        launch->SetShootAbility(true);
    }
    int Count(const char* tag) {
        return static_cast<int>(engine::World::Current()->FindAllWithTag(tag).size());
    }
    std::shared_ptr<engine::Material> Material(const std::string& path) {
        engine::ContentErrors e;
        return library->Load<engine::Material>(path, e);
    }
    const engine::Material* Hands() {
        return player->GetTransform()
            .Find("Hands")
            ->GetSceneObject()
            .Get<engine::SkinnedMeshRenderer>()
            ->GetSharedMaterial()
            .get();
    }
    bool Trigger(const char* name) { return player->Get<engine::Animator>()->GetBool(name); }

    LaunchController* launch = nullptr;
};

TEST_F(Casting, EachSwipeCastsItsElementWithItsAnimationAndTint) {
    struct Case {
        Swipe swipe;
        const char* tag;
        const char* trigger;
        const char* material;
    };
    const Case cases[] = {
        {Swipe::Left, "Fire", "Left Cast", "sample/materials/FireGlow.json"},
        {Swipe::Right, "Ice", "Right Cast", "sample/materials/IceGlow.json"},
        {Swipe::Up, "Earth", "Up Cast", "sample/materials/EarthMoss.json"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.trigger);
        FreshWorld();
        Caster();
        // An up swipe needs a target for its spikes: an enemy ahead, chosen at the stage start.
        Spawn("templates/enemies/FireEnemy.json", Vec3(0, 0, 10));
        Step();
        GameC::Instance->StageStart();
        launch->Swipe(k.swipe);
        EXPECT_EQ(Count(k.tag), 1)
            << "cast in the frame of the swipe (fire's routine runs its first step at once)";
        EXPECT_TRUE(Trigger(k.trigger));
        EXPECT_EQ(Hands(), Material(k.material).get());
        EXPECT_FALSE(launch->CanCastNow());
        Step(Seconds(0.5));
        EXPECT_EQ(Hands(), Material(k.material).get());
        Step(Seconds(0.5) + 1);
        EXPECT_EQ(Hands(), Material("sample/materials/Hands.json").get())
            << "the hands' own material after 1 s";
    }
}

TEST_F(Casting, ASwipeInTheCooldownIsIgnoredAndNotQueued) {
    launch->Swipe(Swipe::Right);
    Step(5);
    launch->Swipe(Swipe::Left);
    EXPECT_EQ(Count("Fire"), 0);
    Step(Seconds(launch->TimeBetweenProjectiles()));
    EXPECT_TRUE(launch->CanCastNow());
    EXPECT_EQ(Count("Fire"), 0) << "nothing was queued";
    launch->Swipe(Swipe::Left);
    EXPECT_EQ(Count("Fire"), 1);
}

TEST_F(Casting, ADownSwipeCastsNothingButRestartsBothTimers) {
    launch->Swipe(Swipe::Right);
    Step(Seconds(launch->TimeBetweenProjectiles()) + 1);
    ASSERT_TRUE(launch->CanCastNow());
    launch->Swipe(Swipe::Down);
    EXPECT_FALSE(launch->CanCastNow());
    EXPECT_EQ(Count("Ice"), 1);
    Step(Seconds(0.6));
    // 1.2 s after the ice cast, 0.6 s after the down swipe: still tinted.
    EXPECT_EQ(Hands(), Material("sample/materials/IceGlow.json").get());
    Step(Seconds(0.5));
    EXPECT_EQ(Hands(), Material("sample/materials/Hands.json").get());
}

TEST_F(Casting, OutsideAnEncounterOrAfterTheLevelEndNothingIsCast) {
    launch->SetShootAbility(false);
    launch->Swipe(Swipe::Left);
    EXPECT_EQ(Count("Fire"), 0);
    EXPECT_FALSE(Trigger("Left Cast"));
    launch->SetShootAbility(true);
    EXPECT_TRUE(launch->CanCastNow()) << "no cooldown was started";
    GameC::Instance->LevelEnd(true);
    launch->Swipe(Swipe::Left);
    EXPECT_EQ(Count("Fire"), 0);
}

TEST_F(Casting, SpikesRiseBesideTheTargetAndFarAheadOfATitan) {
    // Alone, the rule: a titan's spikes 7 ahead of it at the caster's height, one down its up
    // axis and 0.8 to its right; an ordinary enemy's 2 ahead, shifted -0.7 in x and -1 in y.
    const Vec3 t(1, 0, 10), f(0, 0, -1), up(0, 1, 0), right(1, 0, 0);
    testing_support::ExpectNear(LaunchController::SpikePosition(t, f, true, 0.5f, up, right),
                                Vec3(1.8f, -0.5f, 3), 1e-5f);
    testing_support::ExpectNear(LaunchController::SpikePosition(t, f, false, 0.5f, up, right),
                                Vec3(0.3f, -0.5f, 8), 1e-5f);
    for (const char* kind : {"templates/enemies/FireTitan.json", "templates/enemies/IceEnemy.json"}) {
        SCOPED_TRACE(kind);
        FreshWorld();
        Caster();
        engine::SceneObject& e = Spawn(kind, Vec3(0, 0, 20));
        Step();
        GameC::Instance->StageStart();
        ASSERT_NE(player->Get<PlayerViewController>()->GetTarget(), nullptr);
        const bool titan = std::string(kind).find("Titan") != std::string::npos;
        const Vec3 expected =
            LaunchController::SpikePosition(e.GetTransform().Position(), e.GetTransform().Forward(), titan,
                                            0.0f, Vec3(0, 1, 0), Vec3(1, 0, 0));
        launch->Swipe(Swipe::Up);
        auto spikes = engine::World::Current()->FindAllWithTag("Earth");
        ASSERT_EQ(spikes.size(), 1u);
        testing_support::ExpectNear(spikes[0]->GetTransform().Position(), expected, 1e-4f);
    }
}

}  // namespace
}  // namespace fighttest
