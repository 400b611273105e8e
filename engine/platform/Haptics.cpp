// Haptics: the flag, the pulse count and the SDL rumble device.
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
struct HapticsState {
    bool enabled = true;
    uint64_t pulses = 0;
    bool opened = false;  // the device was looked for
    SDL_Haptic* device = nullptr;
};

HapticsState& State() {
    static HapticsState s;
    return s;
}

// Opens the first rumble device once SDL runs a window; never starts SDL by itself.
SDL_Haptic* Device() {
    HapticsState& s = State();
    if (s.opened || SDL_WasInit(SDL_INIT_VIDEO) == 0) return s.device;
    s.opened = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return nullptr;
    SDL_Haptic* h = SDL_HapticOpen(0);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
        s.device = h;
    } else if (h) {
        SDL_HapticClose(h);
    }
    return s.device;
}
}  // namespace

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
    if (!enabled && State().device) SDL_HapticRumbleStop(State().device);
}

bool Haptics::IsEnabled() {
    return State().enabled;
}

void Haptics::Pulse(float seconds, float strength) {
    HapticsState& s = State();
    if (!s.enabled) return;
    ++s.pulses;
    if (SDL_Haptic* h = Device()) {
        const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 2.0f) * 1000.0f);
        SDL_HapticRumblePlay(h, std::clamp(strength, 0.0f, 1.0f), ms);
    }
}

uint64_t Haptics::PulseCount() {
    return State().pulses;
}

bool Haptics::HasDevice() {
    return State().device != nullptr;
}

void Haptics::ResetForTests() {
    State().enabled = true;
    State().pulses = 0;
}

}  // namespace engine
