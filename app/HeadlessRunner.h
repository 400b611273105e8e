// HeadlessRunner: steps a world at a fixed delta with no window and prints the summary line.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class World;
}

struct RunSummary {
    long long frames = 0;
    int levelsWon = 0;
    int levelsLost = 0;
    double simulatedSeconds = 0.0;
    double framesPerSecond = 0.0;
};

class HeadlessRunner {
public:
    // Runs until `frames` frames have passed (or `shouldStop` says so after a frame).
    static RunSummary Run(engine::World& world, long long frames, double dt,
                          const std::function<bool()>& shouldStop);
    static void PrintSummary(const RunSummary& s);
};
