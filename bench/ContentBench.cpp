// Content: loading a level scene of 300 objects and 600 components from its file, from the load
// call (parse and check on the worker thread) to the built scene at the end of the next frame.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

// A typical level component: a few numbers, a vector, a flag and a reference.
struct Marker : engine::Component {
    float speed = 0;
    int hits = 0;
    bool armed = false;
    engine::Vec3 offset{0};
    engine::Ref<engine::SceneObject> target;
};

void RegisterMarker() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::TypeRegistry::Instance()
        .Component<Marker>("Marker")
        .Field("speed", &Marker::speed)
        .Field("hits", &Marker::hits)
        .Field("armed", &Marker::armed)
        .Field("offset", &Marker::offset)
        .Field("target", &Marker::target);
}

std::string BigLevel() {
    std::ostringstream s;
    s << R"({"objects": [)";
    for (int i = 0; i < 100; ++i) {
        if (i) s << ",";
        // Each group: a parent and two children, two components per object.
        s << R"({"name": "Group )" << i << R"(", "position": [)" << i << R"(, 0, 3], "rotation": [0, 45, 0],
              "components": [{"type": "Marker", "speed": 2.5, "hits": 3, "offset": [0, 1, 0], "target": "Group 0/A"}, {"type": "Marker", "armed": true}],
              "children": [
                {"name": "A", "scale": [1, 2, 1], "components": [{"type": "Marker", "speed": 1}, {"type": "Marker", "target": "Group 1"}]},
                {"name": "B", "position": [0, 1, 0], "components": [{"type": "Marker"}, {"type": "Marker", "offset": [1, 2, 3]}]}]})";
    }
    s << "]}";
    return s.str();
}

void BM_LoadLevelSceneOf300Objects(benchmark::State& state) {
    RegisterGameTypes();
    RegisterMarker();
    engine::Log::SetEcho(false);
    engine::World world;
    auto lib = engine::ContentLibrary::Create("/nonexistent");
    lib->SetFileText("main.json", R"({"objects": [{"name": "Main"}]})");
    lib->SetFileText("level.json", BigLevel());
    world.SetBuildList(lib->MakeBuildEntries({"main.json", "level.json"}));
    world.LoadSceneNow(0);
    size_t objects = 0;
    for (auto _ : state) {
        engine::AsyncOperation op = world.LoadSceneAdditive(1);
        world.Step(1.0 / 60);  // the end of this frame builds the scene
        if (!op.Succeeded()) state.SkipWithError("the level did not load");
        state.PauseTiming();
        objects = world.ObjectCount() - 1;
        world.UnloadScene(1);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLevelSceneOf300Objects)->Unit(benchmark::kMillisecond);

}  // namespace
