// Haptics: the device's rumble behind one global on/off flag. While the flag is on, Pulse()
// plays a short rumble on the first haptic device SDL finds, opened the first time it is
// needed and only in a run that has SDL's video running (a window); desktops without a device
// and headless runs keep the flag and count the pulses, so tests can see them.
#pragma once

#include <cstdint>

namespace engine {

class Haptics {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // A rumble of `seconds` at `strength` (0..1); nothing while the flag is off.
    static void Pulse(float seconds, float strength = 0.6f);

    // Pulses asked for while the flag was on (whether or not a device played them).
    static uint64_t PulseCount();
    // Whether a rumble device is open.
    static bool HasDevice();

    // Back to on, no pulses counted (tests).
    static void ResetForTests();
};

}  // namespace engine
