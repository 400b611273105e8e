// Time: the clock of the current world, read by game code.
// DeltaTime is the scaled length of this frame; UnscaledDeltaTime the real (or fixed) one. A
// window's real clock is capped at MaximumDeltaTime; a fixed step is taken as given.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled and unscaled seconds since the world began.
    static double Seconds();
    static double UnscaledSeconds();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static uint64_t FrameCount();
    // -1: as fast as the display allows.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
