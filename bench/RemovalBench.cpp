// Removal: what taking objects out of a world costs, for N from 5,000 to 40,000 objects, each
// with the fitted complexity (it should be linear):
// - tearing down a world of N root objects (what the program's exit does), and of N roots that
//   each draw a mesh (every renderer leaves the world's draw list);
// - destroying all N roots in one frame, in creation order;
// - unloading a level scene of N objects (roots with nine children each).
// The worlds are built outside the timing.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Marker : engine::Component {};

std::unique_ptr<engine::World> WorldOfRoots(int count, std::vector<engine::SceneObject*>* roots = nullptr,
                                            bool drawn = false) {
    auto world = std::make_unique<engine::World>();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::CreateObject("Root");
        o.AddComponent<Marker>();
        if (drawn) o.AddComponent<engine::MeshRenderer>();
        if (roots) roots->push_back(&o);
    }
    world->Step(kDt);
    return world;
}

void Teardown(benchmark::State& state, bool drawn) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = WorldOfRoots(count, nullptr, drawn);
        state.ResumeTiming();
        world.reset();
    }
    state.SetComplexityN(count);
}
void BM_TeardownOfRoots(benchmark::State& state) {
    Teardown(state, false);
}
void BM_TeardownOfDrawnRoots(benchmark::State& state) {
    Teardown(state, true);
}
BENCHMARK(BM_TeardownOfRoots)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_TeardownOfDrawnRoots)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_DestroyAllRootsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::SceneObject*> roots;
        auto world = WorldOfRoots(count, &roots);
        state.ResumeTiming();
        for (engine::SceneObject* o : roots) engine::Destroy(o);
        world->Step(kDt);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_DestroyAllRootsInOneFrame)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_UnloadLevelScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        std::vector<engine::BuildEntry> list;
        list.push_back({"Base", [] { return engine::SceneRecipe{"", [](engine::Scene&) {}}; }});
        list.push_back(
            {"Level", [count] {
                 return engine::SceneRecipe{
                     "", [count](engine::Scene&) {
                         for (int i = 0; i < count / 10; ++i) {
                             engine::SceneObject& r = engine::CreateObject("Group");
                             for (int k = 0; k < 9; ++k)
                                 engine::CreateObject("Part", &r.GetTransform()).AddComponent<Marker>();
                         }
                     }};
             }});
        world->SetBuildList(std::move(list));
        world->LoadSceneNow(0);
        engine::Scene* level = world->LoadSceneNow(1);
        world->Step(kDt);
        state.ResumeTiming();
        engine::AsyncOperation op = world->UnloadScene(*level);
        for (int i = 0; i < 4 && !op.IsDone(); ++i) world->Step(kDt);
        state.PauseTiming();
        if (!op.IsDone()) state.SkipWithError("the unload did not complete");
        world.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_UnloadLevelScene)
    ->RangeMultiplier(2)
    ->Range(5000, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
