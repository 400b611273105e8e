// Loading each shipped level scene: from the load call (the file read, parsed and checked on the
// worker thread) to the scene built at the end of the next frame, bodies and colliders included.
// The templates and assets the level uses are loaded once before the timing, as they are after
// the first level of a run. A bare main scene stands in for the game's, so that nothing else
// loads or plays meanwhile; the level is unloaded again outside the timing.
// Run pinned to one core: taskset -c 11 build/bench/bench_shippedlevelload
//   --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "game/GameTypes.h"
#include "support/SceneLoadLoop.h"

namespace {

void BM_LoadShippedLevel(benchmark::State& state) {
    RegisterGameTypes();
    engine::Log::SetEcho(false);
    auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    std::vector<std::string> scenes;
    engine::ContentErrors errors;
    const size_t level = static_cast<size_t>(state.range(0));
    if (!lib->ReadBuildList(scenes, errors) || level + 1 >= scenes.size()) {
        state.SkipWithError("no such level in the build list");
        return;
    }
    lib->SetFileText("bench-main.json", R"({"objects": [{"name": "Main"}]})");
    engine::World world;
    world.SetBuildList(lib->MakeBuildEntries({"bench-main.json", scenes[level + 1]}));
    world.LoadSceneNow(0);
    const size_t objects = bench::TimeSceneLoads(state, world);
    state.SetLabel(scenes[level + 1]);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadShippedLevel)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
