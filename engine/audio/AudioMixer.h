// AudioMixer: plays sound clips on a fixed set of voices and mixes them into interleaved stereo
// floats. Play runs on the main thread, Mix on whichever thread wants samples (SDL's audio
// callback in a window, a test's buffer otherwise); a lock keeps them apart, held only while
// voices are touched. Neither allocates: a clip stays referenced by its voice until the main
// thread reuses the voice, so a clip is never freed on the audio thread.
// The mixer remembers the last clips it started, for tests and the debug overlay.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/SoundClip.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kVoiceCount = 16;
    static constexpr size_t kHistory = 64;

    // Starts `clip` at `volume` (0 to 1). When every voice is busy the one that started first
    // is taken. Returns false for an empty clip.
    bool Play(const std::shared_ptr<const SoundClip>& clip, float volume = 1.0f);
    // Silences every voice at once.
    void StopAll();
    // Adds `frames` stereo frames of the playing voices to nothing: writes 2 * frames floats.
    void Mix(float* out, int frames);

    int PlayingCount() const;
    bool IsPlaying(const SoundClip* clip) const;
    // Clips started so far; StartedAt(i) for the last kHistory of them (null when forgotten).
    uint64_t StartedCount() const;
    const SoundClip* StartedAt(uint64_t index) const;
    const SoundClip* LastStarted() const;

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        size_t position = 0;
        float volume = 0.0f;
        uint64_t started = 0;
        bool playing = false;
    };

    mutable std::mutex mutex_;
    std::array<Voice, kVoiceCount> voices_{};
    std::array<const SoundClip*, kHistory> history_{};
    uint64_t startedCount_ = 0;
};

}  // namespace engine
