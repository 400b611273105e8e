// Enemies: whole frames of a world of N started earth enemies (the shipped template: collider,
// animator, health controller, dormant rag-doll skeleton) walking toward the player, for N from
// 250 to 2,000, with the fitted complexity and the heap allocations per frame; and what one
// death with its rag-doll allocates (bodies and joints joining physics), measured as the
// allocations of the frame of the death and the frame after, less two walking frames.
// Every repetition times the same 3,000 frames (50 s of game time, some 60 m of walking), so
// that on any host the horde is still on its way when the timing ends: left to pick its own
// count, a fast host ran a small horde long enough for it to reach the player.
// Run pinned to one core: taskset -c 3 build/bench/bench_enemy --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "enemies/EnemyController.h"
#include "enemies/EnemyHealthController.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameC.h"
#include "player/PlayerController.h"
#include "registry/GameTypes.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kTimedFrames = 3000;

uint64_t Allocations() {
    return bench::AllocationCountWithPhysics();
}

// A level-like world: the game controller, a ground, the player at the origin, and `count`
// earth enemies on a grid far ahead, started and walking.
struct Horde {
    std::unique_ptr<engine::World> world;
    std::vector<EnemyController*> enemies;

    void Build(int count, bool animated = true) {
        RegisterGameTypes();
        enemies.clear();
        world.reset();
        world = std::make_unique<engine::World>();
        auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        engine::ContentErrors errors;
        auto tmpl = lib->LoadTemplate("templates/enemies/EarthEnemy.json", errors);
        if (!tmpl) std::abort();
        engine::CreateObject("Game").AddComponent<GameC>().SetEnabled(false);
        engine::CreateObject("Ground").AddComponent<engine::GroundCollider>();
        engine::SceneObject& player = engine::CreateObject("Player");
        player.SetTag("Player");
        player.AddComponent<engine::CapsuleCollider>();
        player.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        player.AddComponent<PlayerController>();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            const engine::Vec3 at(3.0f * static_cast<float>(i % side - side / 2), 0.0f,
                                  200.0f + 3.0f * static_cast<float>(i / side));
            engine::SceneObject& e =
                engine::Instantiate(*tmpl, at, engine::EulerToQuat(engine::Vec3(0, 180, 0)));
            enemies.push_back(e.Get<EnemyController>());
            if (!animated) e.Get<engine::Animator>()->SetEnabled(false);
        }
        world->Step(kDt);
        for (auto* e : enemies) e->GameStart();
        for (int i = 0; i < 10; ++i) world->Step(kDt);
    }
};

void BM_WalkingEnemies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Horde horde;
    horde.Build(count);
    const uint64_t before = Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        horde.world->Step(kDt);
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(Allocations() - before) / frames : 0.0;
    state.SetComplexityN(count);
}
BENCHMARK(BM_WalkingEnemies)
    ->Iterations(kTimedFrames)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same without their animators: the share of the frame that is the enemies' own logic
// and physics.
void BM_WalkingEnemiesWithoutAnimators(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Horde horde;
    horde.Build(count, false);
    for (auto _ : state) horde.world->Step(kDt);
    state.SetComplexityN(count);
}
BENCHMARK(BM_WalkingEnemiesWithoutAnimators)
    ->Iterations(kTimedFrames)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One death among 100 walking enemies: the allocations it costs beyond ordinary frames.
void BM_OneRagdollDeath(benchmark::State& state) {
    Horde horde;
    horde.Build(100);
    size_t next = 0;
    double extra = 0.0;
    int64_t deaths = 0;
    for (auto _ : state) {
        if (next == horde.enemies.size()) {
            state.PauseTiming();
            horde.Build(100);
            next = 0;
            state.ResumeTiming();
        }
        uint64_t a = Allocations();
        horde.world->Step(kDt);
        horde.world->Step(kDt);
        const uint64_t walking = Allocations() - a;
        a = Allocations();
        horde.enemies[next++]->HealthController()->TakeDamage(100);
        horde.world->Step(kDt);
        horde.world->Step(kDt);
        extra += static_cast<double>(Allocations() - a) - static_cast<double>(walking);
        ++deaths;
    }
    state.counters["allocs/death"] = deaths ? extra / static_cast<double>(deaths) : 0.0;
}
BENCHMARK(BM_OneRagdollDeath)->Unit(benchmark::kMicrosecond)->Iterations(90);

}  // namespace
