// A shipped level while it is being fought: whole frames (logic, physics, routines, tweens; no
// rendering) of the eighth level's two-titan encounter (a fire titan, an earth titan and a fire
// enemy, with the rest of the level's targets standing by), played
// by the autoplay bot from the moment the character enters the zone: casts, projectiles,
// spikes, hits, deaths and rag-dolls included. The fight is restarted from a fresh load (outside
// the timing) when the encounter is over or after 180 frames. Also the heap allocations per
// frame (spawns of projectiles and effects included).
// Run pinned to one core: taskset -c 3 build/bench/bench_level --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AutoPlayer.h"
#include "enemies/TriggerZone.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/Input.h"
#include "registry/GameTypes.h"
#include "save/SLS.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFightFrames = 180;
constexpr int kLevel = 7;  // Level8.json
constexpr const char* kZone = "Encounter 3/Zone";

struct Fight {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<AutoPlayer> player;
    TriggerZone* zone = nullptr;

    void Frame() {
        world->Step(kDt);
        player->Step();
    }

    // Loads the main scene and the eighth level; the bot plays through the first two encounters
    // and into the third, where the measured frames begin.
    void Build() {
        RegisterGameTypes();
        player.reset();
        world.reset();
        world = std::make_unique<engine::World>();
        player = std::make_unique<AutoPlayer>();
        engine::Input::SetScreenSize({540, 960});
        auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        std::vector<std::string> scenes;
        engine::ContentErrors errors;
        if (!lib->ReadBuildList(scenes, errors)) std::abort();
        world->SetBuildList(lib->MakeBuildEntries(scenes));
        if (!world->LoadSceneNow(0)) std::abort();
        SLS::Data().Game.Level.SetValue(kLevel);
        engine::Scene* level = nullptr;
        for (int i = 0; i < 600 && !level; ++i) {
            Frame();
            level = world->GetSceneByBuildIndex(kLevel + 1);
        }
        if (!level) std::abort();
        zone = level->Find(kZone)->Get<TriggerZone>();
        // The zone arms itself when it starts, a frame after the level has loaded; until then
        // it reads as already fired.
        for (int i = 0; i < 60 && !zone->Armed(); ++i) Frame();
        if (!zone->Armed()) std::abort();
        for (int i = 0; i < 12000 && zone->Armed(); ++i) Frame();
        if (zone->Armed()) std::abort();
    }
    bool Over() const { return zone->Enemies() <= 0; }
};

void BM_FightingTheBusiestEncounter(benchmark::State& state) {
    Fight fight;
    fight.Build();
    int frames = 0;
    uint64_t allocations = 0;
    int64_t counted = 0;
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        if (frames == kFightFrames || fight.Over()) {
            state.PauseTiming();
            fight.Build();
            frames = 0;
            state.ResumeTiming();
        }
        const uint64_t before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        fight.Frame();
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        allocations += bench::AllocationCount() - before;
        ++counted;
        ++frames;
    }
    state.counters["allocs/frame"] = counted ? static_cast<double>(allocations) / counted : 0.0;
    // The median frame: the frames just after deaths carry the rag-dolls' physics and pull the
    // mean up.
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        state.counters["median_frame_us"] = times[times.size() / 2];
    }
}
BENCHMARK(BM_FightingTheBusiestEncounter)->Unit(benchmark::kMicrosecond);

}  // namespace
