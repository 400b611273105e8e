// Content: loading a level scene of 300 objects and 600 components from its file, from the load
// call (parse and check on the worker thread) to the built scene at the end of the next frame;
// checking a chain of templates each of which uses the next (each template is checked once).
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "registry/GameTypes.h"
#include "support/SceneLoadLoop.h"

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
    const size_t objects = bench::TimeSceneLoads(state, world);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLevelSceneOf300Objects)->Unit(benchmark::kMillisecond);

// t0 holds t1 as its child, t1 holds t2, ...; a fresh library each time, so nothing is cached.
void BM_CheckTemplateChain(benchmark::State& state) {
    RegisterMarker();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < count; ++i) {
        std::string text =
            R"({"name": "T", "components": [{"type": "Marker", "speed": 1, "offset": [0, 1, 0]}])";
        if (i + 1 < count)
            text += R"(, "children": [{"template": "t)" + std::to_string(i + 1) + R"(.json"}])";
        files.push_back({"t" + std::to_string(i) + ".json", text + "}"});
    }
    files.push_back({"scene.json", R"({"objects": [{"template": "t0.json"}]})"});
    for (auto _ : state) {
        auto lib = engine::ContentLibrary::Create("/nonexistent");
        for (const auto& [path, text] : files) lib->SetFileText(path, text);
        engine::ContentErrors errors;
        if (!lib->LoadScene("scene.json", errors)) state.SkipWithError("the chain did not load");
    }
}
BENCHMARK(BM_CheckTemplateChain)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
