// Audio: the world's sound effects. Game code plays clips through Play; the switch turns every
// effect off at once (the ones playing stop) and back on. The window opens the machine's output
// with OpenDevice; without it (headless runs, tests, a machine with no sound device) clips are
// still mixed in memory, where tests read them, and nothing is heard. Such a run says so once
// in the log. Nothing here waits for sound.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/WorldModule.h"

namespace engine {

class Audio : public WorldModule {
public:
    explicit Audio(World& world) : WorldModule(world) {}
    ~Audio() override;

    // The audio of the current world (made on first use).
    static Audio& Current();

    // Starts `clip` unless sound is off; false when nothing was started.
    static bool Play(const std::shared_ptr<const SoundClip>& clip, float volume = 1.0f);
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Opens the machine's sound output. On failure logs why (once) and the game plays on silent.
    bool OpenDevice();
    void CloseDevice();
    bool HasDevice() const { return device_.IsOpen(); }
    // Holds the output while the app is in the background.
    void SetPaused(bool paused) { device_.SetPaused(paused); }

    AudioMixer& Mixer() { return mixer_; }

private:
    void ReportSilent(const std::string& why);

    AudioMixer mixer_;
    AudioDevice device_;  // declared after the mixer: closed before the mixer goes
    bool enabled_ = true;
    bool silenceReported_ = false;
};

}  // namespace engine
