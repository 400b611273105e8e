// Random: draws from the current world's generator.
#include "engine/core/Random.h"

#include <random>

#include "engine/core/World.h"

namespace engine {

void Random::InitState(uint32_t seed) { World::Current()->Rng().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(World::Current()->Rng());
}

float Random::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    float v = d(World::Current()->Rng());
    return v > hi ? hi : v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
