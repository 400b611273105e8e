// Audio: the cost of making the shipped clips, of mixing a full set of voices into one device
// buffer, and of steady frames of the shipped game with a sound started every frame (its
// allocations per frame are the figure that matters: none).
#include <benchmark/benchmark.h>

#include <vector>

#include "combat/CastTarget.h"
#include "combat/CombatEvents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/platform/Input.h"
#include "player/PlayerController.h"
#include "registry/GameTypes.h"
#include "support/AllocationCounter.h"

namespace {

const char* const kClips[] = {
    "CastFire", "CastIce",     "CastEarth",  "ProjectileFlight", "ProjectileExplosion", "EarthSpikes",
    "Hit",      "PerfectKill", "EnemyDeath", "WallFall",         "TitanCharge",         "TitanThrow",
    "Win",      "Lose",        "ButtonPress"};

void BM_SynthesiseTheShippedClips(benchmark::State& state) {
    RegisterGameTypes();
    for (auto _ : state) {
        auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        engine::ContentErrors errors;
        size_t samples = 0;
        for (const char* name : kClips)
            samples += lib->Load<engine::SoundClip>(std::string("sounds/") + name + ".json", errors)
                           ->Samples()
                           .size();
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_SynthesiseTheShippedClips)->Unit(benchmark::kMillisecond);

void BM_MixSixteenVoicesIntoOneBuffer(benchmark::State& state) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->duration = 4.0f;
    clip->Synthesize();
    engine::AudioMixer mixer;
    std::vector<float> out(2 * 1024);
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < engine::AudioMixer::kVoiceCount; ++i) mixer.Play(clip);
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        mixer.Mix(out.data(), 1024);
        allocations += bench::AllocationCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/buffer"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixSixteenVoicesIntoOneBuffer);

// The shipped main scene and first level, headless, the walk not started; each frame starts a
// hit sound through the fight's events and mixes a device buffer's worth of it.
void BM_SteadyFrameWithASoundEachFrame(benchmark::State& state) {
    RegisterGameTypes();
    engine::Log::SetEcho(false);
    engine::World world;
    auto lib = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    std::vector<std::string> scenes;
    engine::ContentErrors errors;
    lib->ReadBuildList(scenes, errors);
    world.SetBuildList(lib->MakeBuildEntries(scenes));
    world.LoadSceneNow(0);
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);
    engine::AudioMixer& mixer = engine::Audio::Current().Mixer();
    CastTarget* target = world.FindFirst<CastTarget>();
    std::vector<float> out(2 * 800);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        if (state.range(0) && target) CombatEvents::OnTargetHit.Raise(*target, false);
        world.Step(1.0 / 60.0);
        mixer.Mix(out.data(), 800);
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["started"] = static_cast<double>(mixer.StartedCount());
}
BENCHMARK(BM_SteadyFrameWithASoundEachFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
