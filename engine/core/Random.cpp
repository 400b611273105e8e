// Random: draws from the current world's generator (with no world: the low end, and a log line).
#include "engine/core/Random.h"

#include <random>

#include "engine/core/World.h"

namespace engine {

void Random::InitState(uint32_t seed) {
    if (World* w = RunningWorld("Random::InitState")) w->Rng().seed(seed);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    World* w = RunningWorld("Random::Range");
    if (!w) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(w->Rng());
}

float Random::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    World* w = RunningWorld("Random::Range");
    if (!w) return lo;
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    float v = d(w->Rng());
    return v > hi ? hi : v;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
