// HeadlessRunner: the fixed-step loop of tests, bots and benchmarks.
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "engine/core/World.h"

// Steps the world with the same delta each time and measures the wall time of the loop. A negative
// frame count sets no limit, so then only shouldStop ends the run. The win and loss counts stay
// zero here for the caller to fill in before PrintSummary.
RunSummary HeadlessRunner::Run(engine::World& world, long long frames, double dt,
                               const std::function<bool()>& shouldStop) {
    RunSummary s;
    auto begin = std::chrono::steady_clock::now();
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        world.Step(dt);
        ++s.frames;
        if (shouldStop && shouldStop()) break;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    s.simulatedSeconds = world.Clock().unscaledSeconds;
    // A clock too coarse to see a very short run gives zero here, which must not become a divisor.
    s.framesPerSecond = wall > 0.0 ? static_cast<double>(s.frames) / wall : 0.0;
    return s;
}

void HeadlessRunner::PrintSummary(const RunSummary& s) {
    std::printf(
        "headless run: %lld frames, %d levels won, %d levels lost, %.2f s simulated, %.0f frames per "
        "second\n",
        s.frames, s.levelsWon, s.levelsLost, s.simulatedSeconds, s.framesPerSecond);
    std::fflush(stdout);
}
