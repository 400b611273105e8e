// Random: the engine's random source, one per world, seedable (--seed).
// Range(int, int) is uniform in [min, max); Range(float, float) uniform in [min, max].
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float Value();
};

}  // namespace engine
