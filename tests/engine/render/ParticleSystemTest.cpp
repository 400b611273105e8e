// Particle systems: the emission schedule (bursts per cycle, rate, looping or not), lifetimes,
// values over life, the simulation spaces, and play on enable. Stepped at 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "support/TestSupport.h"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

// Exercises a particle system by stepping the world or calling Emit and Simulate, then reading
// back its counts, particles and playing state. Make builds an object whose component is fully
// configured before it is instantiated, so the system plays with the test's own settings from its
// first update. Long lifetimes keep particles from dying where a test counts emissions, so a count
// is then the plain sum of what was emitted. Tests of motion and of values over life emit one
// particle by hand instead, with rate and bursts left out.
class Particles : public testing_support::WorldTest {
protected:
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup) {
        // Configured before the object joins the world, as content would do it.
        engine::ObjectBlueprint blueprint;
        // The component callback fills in made while Instantiate runs, so made may only be
        // dereferenced after that call. The returned reference points at a component the scene
        // object owns.
        blueprint.name = "Effect";
        ParticleSystem* made = nullptr;
        blueprint.components.push_back([&](engine::SceneObject& o) {
            auto& ps = o.AddComponent<ParticleSystem>();
            // Rate and seed are set before setup runs, so a test gets only the emission it asks
            // for and may still override both. The fixed seed keeps random choices the same from
            // run to run.
            ps.rateOverTime = 0;
            ps.randomSeed = 7;
            setup(ps);
            made = &ps;
        });
        engine::Instantiate(blueprint);
        return *made;
    }
};

TEST_F(Particles, BurstsFireOncePerCycleAndLoopingStartsTheNextCycle) {
    auto& ps = Make([](ParticleSystem& p) {
        p.duration = 1.0f;
        p.bursts = {{0.0f, 30}, {0.45f, 5}};
        p.startLifetime = {10, 10};
    });
    EXPECT_TRUE(ps.IsPlaying()) << "plays on enable";
    EXPECT_EQ(ps.ParticleCount(), 0) << "nothing before the first update";
    Step();
    EXPECT_EQ(ps.ParticleCount(), 30);
    // 26/60 is about 0.433 s, just short of the second burst; two more steps reach about 0.467 s.
    Step(25);  // 26/60 s
    EXPECT_EQ(ps.ParticleCount(), 30);
    Step(2);  // 28/60 s: past 0.45
    EXPECT_EQ(ps.ParticleCount(), 35);
    Step(30);  // 58/60 s
    EXPECT_EQ(ps.ParticleCount(), 35);
    // Step 61 is at about 1.017 s. The new cycle adds its first 30 to the 35 still alive, giving
    // 65; its burst of 5 is not due until 1.45 s.
    Step(3);  // past 1 s: the next cycle's burst at 0
    EXPECT_EQ(ps.ParticleCount(), 65);
}

TEST_F(Particles, ARateEmitsEvenlyAndAFinishedSystemLivesOutItsParticles) {
    auto& ps = Make([](ParticleSystem& p) {
        p.duration = 1.0f;
        p.looping = false;
        p.rateOverTime = 30;
        p.startLifetime = {0.5f, 0.5f};
    });
    // 30 per second for 0.5 s makes 15. One either way is allowed because births and the first
    // deaths both fall on this boundary.
    Step(30);
    EXPECT_NEAR(ps.ParticleCount(), 15, 1) << "half a second's worth alive";
    // 61 steps are just past the 1 s cycle, so emission has ended, but particles born in the last
    // half second still live.
    Step(31);
    EXPECT_FALSE(ps.IsPlaying()) << "a single cycle of 1 s";
    EXPECT_TRUE(ps.IsAlive());
    const int left = ps.ParticleCount();
    EXPECT_GT(left, 0);
    // At about 1.53 s even a particle born at the very end of the cycle has outlived its 0.5 s.
    Step(31);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(Particles, SizeAndColourFollowTheirCurvesOverEachLife) {
    auto& ps = Make([](ParticleSystem& p) {
        p.startSize = {2, 2};
        p.startLifetime = {1, 1};
        p.startColor = {1, 0.5f, 1, 1};
        p.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
        p.colorOverLifetime = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 0, 0}};
    });
    // Emit and Simulate drive the system directly, so the ages are exactly the amounts passed in.
    // At 0.25 of a 1 s life the size is 2 * (1 - 0.25) = 1.5.
    ps.Emit(1);
    ps.Simulate(0.25f);
    const auto& p = ps.Particles().front();
    EXPECT_FLOAT_EQ(ps.SizeOf(p), 1.5f);
    // The three keys sit evenly at 0, 0.5 and 1. Green is halfway from 1 to 0, so 0.5, and is
    // multiplied by the start colour's 0.5 to give 0.25.
    const engine::Color quarter = ps.ColorOf(p);  // halfway between the first two keys
    EXPECT_FLOAT_EQ(quarter.g, 0.25f);
    EXPECT_FLOAT_EQ(quarter.r, 1.0f);
    // The age is now 0.75, halfway from the second key to the third, where alpha falls from 1 to
    // 0.
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.ColorOf(ps.Particles().front()).a, 0.5f, 1e-5f);
}

TEST_F(Particles, SpeedGravityAndSimulationSpace) {
    // Zero angle and radius leave no spread, so the particle leaves the origin straight along z: 2
    // units/s for 0.5 s gives z = 1.
    auto& world = Make([](ParticleSystem& p) {
        p.shape = engine::ParticleShape::Cone;
        p.coneAngle = 0;
        p.shapeRadius = 0;
        p.direction = {0, 0, 1};
        p.startSpeed = {2, 2};
        p.gravity = 1;
        p.startLifetime = {5, 5};
    });
    world.Emit(1);
    world.Simulate(0.5f);
    const auto& p = world.Particles().front();
    EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);

    auto& local = Make([](ParticleSystem& p) {
        p.simulationSpace = engine::ParticleSpace::Local;
        p.startSpeed = {0, 0};
        p.shapeRadius = 0;
        p.startLifetime = {5, 5};
    });
    local.Emit(1);
    // Both emitters move after their particle is born; moving them earlier would not tell the two
    // spaces apart.
    world.GetTransform().SetPosition({10, 0, 0});
    local.GetTransform().SetPosition({0, 0, 10});
    // Local particles ride along with their emitter; world ones stay where they were born.
    EXPECT_NEAR(glm::distance(local.WorldPositionOf(local.Particles().front()), Vec3(0, 0, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(world.WorldPositionOf(world.Particles().front()).x, 0.0f, 1e-4f);
}

TEST_F(Particles, ActivationRestartsStopClearsAndTheCapHolds) {
    auto& ps = Make([](ParticleSystem& p) {
        p.bursts = {{0, 50}};
        p.maxParticles = 20;
        p.startLifetime = {10, 10};
    });
    Step();
    EXPECT_EQ(ps.ParticleCount(), 20) << "capped";
    ps.GetSceneObject().SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0) << "an inactive effect shows nothing";
    ps.GetSceneObject().SetActive(true);
    Step();
    EXPECT_EQ(ps.ParticleCount(), 20) << "played afresh, its burst again";
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 20);
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

}  // namespace

namespace {

// A world that draws nothing may switch the particles off; they stay off until it switches back.
TEST_F(Particles, AWorldThatDrawsNothingLeavesTheParticlesStill) {
    auto& ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 60;
        p.startLifetime = {10, 10};
    });
    // The 30 steps spent switched off are not made up later: 60 per second over the next half
    // second gives exactly 30, not 60.
    engine::RenderWorld::Current().simulateParticles = false;
    Step(30);
    EXPECT_EQ(ps.ParticleCount(), 0);
    engine::RenderWorld::Current().simulateParticles = true;
    Step(30);
    EXPECT_EQ(ps.ParticleCount(), 30);
}

}  // namespace
