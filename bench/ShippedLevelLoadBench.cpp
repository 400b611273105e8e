// Loading each shipped level scene: from the load call to the scene built at the end of the next
// frame, bodies and colliders included. The templates and assets the level uses are loaded once
// before the timing, as they are after the first level of a run. BM_LoadShippedLevel loads the
// level again and again, as a restart does: the checked tree is kept after the first load.
// BM_LoadShippedLevelFirstTime makes the library forget it before each load, so the file is read,
// parsed and checked on the worker thread each time, as when a run reaches the level. A bare
// main scene stands in for the game's, so that nothing else loads or plays meanwhile; the level
// is unloaded again outside the timing.
// Run pinned to one core: taskset -c 11 build/bench/bench_shippedlevelload
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "registry/GameTypes.h"
#include "support/SceneLoadLoop.h"

namespace {

// The library and world of one benchmark run; false (with the error given) when there is no level.
bool OpenLevel(benchmark::State& state, std::shared_ptr<engine::ContentLibrary>& lib, engine::World& world,
               std::string& scene) {
    RegisterGameTypes();
    engine::Log::SetEcho(false);
    lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    std::vector<std::string> scenes;
    engine::ContentErrors errors;
    const size_t level = static_cast<size_t>(state.range(0));
    if (!lib->ReadBuildList(scenes, errors) || level + 1 >= scenes.size()) {
        state.SkipWithError("no such level in the build list");
        return false;
    }
    lib->SetFileText("bench-main.json", R"({"objects": [{"name": "Main"}]})");
    scene = scenes[level + 1];
    world.SetBuildList(lib->MakeBuildEntries({"bench-main.json", scene}));
    world.LoadSceneNow(0);
    state.SetLabel(scene);
    return true;
}

void BM_LoadShippedLevel(benchmark::State& state) {
    std::shared_ptr<engine::ContentLibrary> lib;
    engine::World world;
    std::string scene;
    if (!OpenLevel(state, lib, world, scene)) return;
    state.counters["objects"] = static_cast<double>(bench::TimeSceneLoads(state, world));
}
BENCHMARK(BM_LoadShippedLevel)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_LoadShippedLevelFirstTime(benchmark::State& state) {
    std::shared_ptr<engine::ContentLibrary> lib;
    engine::World world;
    std::string scene;
    if (!OpenLevel(state, lib, world, scene)) return;
    // Warm the templates and assets, as the first level of a run does.
    engine::ContentErrors errors;
    lib->LoadScene(scene, errors);
    // Forgetting the kept scene trees makes each load read and check the file again.
    const size_t objects =
        bench::TimeSceneLoads(state, world, [&] { lib->SetFileText("bench-forget.json", "{}"); });
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadShippedLevelFirstTime)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
