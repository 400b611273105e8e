// SoundClip: a sound effect made from a few parameters at load (nothing recorded ships).
//   { "asset": "SoundClip", "waveform": "square", "frequency": 660, "endFrequency": 330,
//     "duration": 0.2, "attack": 0.005, "decay": 0.08, "volume": 0.5 }
// A clip is `duration` seconds of mono samples at kSampleRate: the waveform's pitch slides from
// `frequency` to `endFrequency` (exponentially, as the ear hears it), `noise` mixes white noise
// in (smoothed by `noiseSmoothing`), `vibratoRate`/`vibratoDepth` wobble the pitch, and `notes`
// (semitones above the pitch) splits the clip into equal notes played one after the other.
// The loudness rises over `attack` seconds, then falls by e every `decay` seconds (0: it holds),
// and fades out over the last `release` seconds.
#pragma once

#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class TypeRegistry;

class SoundClip : public Asset {
public:
    static constexpr int kSampleRate = 48000;

    enum class Waveform { sine, square, triangle, saw, noise };

    Waveform waveform = Waveform::sine;
    float frequency = 440.0f;     // Hz at the start
    float endFrequency = 440.0f;  // Hz at the end (of each note when there are notes)
    float duration = 0.2f;        // seconds
    float attack = 0.005f;        // seconds
    float decay = 0.0f;           // seconds per fall by e; 0 holds the loudness
    float release = 0.02f;        // seconds
    float volume = 0.5f;          // 0 to 1
    float noise = 0.0f;           // 0 to 1: share of white noise
    float noiseSmoothing = 0.0f;  // 0 to 0.99: a low-pass on the noise (higher is duller)
    float vibratoRate = 0.0f;     // Hz
    float vibratoDepth = 0.0f;    // semitones
    std::vector<float> notes;     // semitones; empty: one note

    // Makes the samples from the fields (called after loading; code that sets fields calls it too).
    void Synthesize();
    void OnLoaded() override { Synthesize(); }

    const std::vector<float>& Samples() const { return samples_; }

    static void RegisterType(TypeRegistry& registry);

private:
    std::vector<float> samples_;
};

}  // namespace engine
