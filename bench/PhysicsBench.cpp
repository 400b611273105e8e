// Physics: whole frames of a world whose cost is its physics phase.
// - N kinematic colliders moving back and forth (neighbours touch in turn) past 50 static
//   triggers, for N from 250 to 4,000, with the fitted complexity, and the heap allocations per
//   frame once warm;
// - 100 dynamic boxes dropped onto a ground, measured over the 4 s in which they fall and
//   settle (the world is built again, outside the timing, every 240 frames), and the same pile
//   at rest.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Bullet allocates through its own hooks (malloc by default), which operator new does not see:
// count those too, so that "allocs/frame" is every heap allocation of the frame.
std::atomic<uint64_t> g_bulletAllocations{0};
void* CountedAlloc(size_t size) {
    g_bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) {
    std::free(p);
}
const bool g_counting = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
}();

uint64_t Allocations() {
    return bench::AllocationCount() + g_bulletAllocations.load(std::memory_order_relaxed);
}

void BM_KinematicCollidersMovingPast50Triggers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<engine::Transform*> movers;
    std::vector<engine::Vec3> homes;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::CreateObject("Mover");
        const engine::Vec3 home(3.0f * static_cast<float>(i % side), 0.0f,
                                3.0f * static_cast<float>(i / side));
        o.GetTransform().SetPosition(home);
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        movers.push_back(&o.GetTransform());
        homes.push_back(home);
    }
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& zone = engine::CreateObject("Zone");
        const int cell = (i * 7919) % count;
        zone.GetTransform().SetPosition(homes[static_cast<size_t>(cell)] + engine::Vec3(1.5f, 0, 0));
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.SetSize(engine::Vec3(1.0f));
        box.SetIsTrigger(true);
    }
    auto& physics = world.GetModule<engine::PhysicsWorld>();
    int frame = 0;
    auto step = [&] {
        // Neighbours swing in opposite phase, so they touch and part every two seconds.
        const float t = static_cast<float>(frame++) * static_cast<float>(kDt) * 3.14159f;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float swing = 1.2f * std::sin(t + ((i % 2) ? 3.14159f : 0.0f));
            movers[i]->SetPosition(homes[i] + engine::Vec3(swing, 0, 0));
        }
        world.Step(kDt);
    };
    for (int i = 0; i < 120; ++i) step();  // one full swing: every list has its room
    const uint64_t before = Allocations();
    int64_t frames = 0;
    size_t maxContacts = 0;
    for (auto _ : state) {
        step();
        ++frames;
        maxContacts = std::max(maxContacts, physics.ContactCount());
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(Allocations() - before) / frames : 0.0;
    state.counters["contacts"] = static_cast<double>(maxContacts);
    state.SetComplexityN(count);
}
BENCHMARK(BM_KinematicCollidersMovingPast50Triggers)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

struct Pile {
    std::unique_ptr<engine::World> world;
    std::vector<engine::Rigidbody*> bodies;

    void Build() {
        bodies.clear();
        world.reset();
        world = std::make_unique<engine::World>();
        engine::CreateObject("Ground").AddComponent<engine::GroundCollider>();
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& o = engine::CreateObject("Crate");
            // Ten columns of ten, staggered so that crates land on crates.
            o.GetTransform().SetPosition(engine::Vec3(1.1f * static_cast<float>(i % 10),
                                                      1.0f + 1.2f * static_cast<float>(i / 10),
                                                      0.3f * static_cast<float>(i % 3)));
            o.GetTransform().SetEulerAngles(engine::Vec3(0, 7.0f * static_cast<float>(i), 0));
            bodies.push_back(&o.AddComponent<engine::Rigidbody>());
            o.AddComponent<engine::BoxCollider>();
        }
    }
};

void BM_100DynamicBodiesSettlingOnAGround(benchmark::State& state) {
    Pile pile;
    pile.Build();
    int frame = 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (frame == 240) {
            state.PauseTiming();
            pile.Build();
            frame = 0;
            state.ResumeTiming();
        }
        const uint64_t before = Allocations();
        pile.world->Step(kDt);
        // The first frame is the one in which the crates join (their shapes and bodies are made).
        if (frame > 0) allocations += Allocations() - before;
        ++frame;
        ++frames;
    }
    state.counters["allocs/frame after joining"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_100DynamicBodiesSettlingOnAGround)->Unit(benchmark::kMillisecond);

// The same pile once it has settled and gone to sleep: what a level pays for rag-dolls lying
// about.
void BM_100DynamicBodiesAtRest(benchmark::State& state) {
    Pile pile;
    pile.Build();
    for (int i = 0; i < 600; ++i) pile.world->Step(kDt);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Allocations();
        pile.world->Step(kDt);
        allocations += Allocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    int sleeping = 0;
    for (auto* b : pile.bodies) sleeping += b->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = sleeping;
}
BENCHMARK(BM_100DynamicBodiesAtRest)->Unit(benchmark::kMillisecond);

}  // namespace
