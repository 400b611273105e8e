// SoundClip: the synthesiser and the field checks.
#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Turns a clip's fields into a finished array of mono samples, so that playback only has to read
// them. Synthesize walks the notes sample by sample: it advances a phase, evaluates Wave there,
// blends in filtered output from Noise, then applies the loudness envelope and the volume.
// RegisterType binds the same fields to their content names and sets the limits the arithmetic
// leans on, such as a frequency above zero.
constexpr double kTwoPi = 6.283185307179586;

// One period of the waveform at phase p in [0, 1).
double Wave(SoundClip::Waveform w, double p) {
    switch (w) {
        case SoundClip::Waveform::sine:
            return std::sin(kTwoPi * p);
        case SoundClip::Waveform::square:
            return p < 0.5 ? 1.0 : -1.0;
        case SoundClip::Waveform::triangle:
            // Climbs from -1 at p = 0 to 1 at p = 0.5 and back down; p = 0.25 and p = 0.75 both
            // give 0.
            return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case SoundClip::Waveform::saw:
            return 2.0 * p - 1.0;
        case SoundClip::Waveform::noise:
            return 0.0;  // the noise generator below makes it
    }
    return 0.0;
}

// A small deterministic noise source, so that every run makes the same samples.
struct Noise {
    // Must not be zero, because the shifts and xors in Next would then return zero for good.
    uint32_t state = 0x9E3779B9u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state spans 0 to 4294967295; dividing by half of that and subtracting 1 maps it to
        // -1 to 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// A limit as written in content: 0.01, 20, 12000.
std::string Text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Replaces any earlier samples. The noise source starts afresh on each call, so equal fields give
// equal samples. No lock is taken here, so a clip must not be rebuilt while a voice is being mixed
// from it.
void SoundClip::Synthesize() {
    const int count = std::max(1, static_cast<int>(std::lround(duration * kSampleRate)));
    samples_.assign(static_cast<size_t>(count), 0.0f);
    const int noteCount = notes.empty() ? 1 : static_cast<int>(notes.size());
    const int noteLength = std::max(1, count / noteCount);
    const double noiseShare =
        waveform == Waveform::noise ? 1.0 : std::clamp(static_cast<double>(noise), 0.0, 1.0);
    const double smoothing = std::clamp(static_cast<double>(noiseSmoothing), 0.0, 0.99);
    // A smoothed noise is quieter: bring it back toward full scale.
    const double noiseGain = 1.0 + 4.0 * smoothing;
    // Per-sample factors, so that the loop needs no power or exponential of its own.
    const double slide = std::pow(static_cast<double>(endFrequency) / frequency, 1.0 / noteLength);
    // A decay of 0.08 s is 3840 samples, so after that many multiplications the level is down to
    // 1/e, about 0.37. Zero must not reach the division and gives a factor of 1, which holds the
    // level.
    const double fall = decay > 0.0f ? std::exp(-1.0 / (decay * kSampleRate)) : 1.0;
    const double attackSamples = attack * kSampleRate;
    const double releaseSamples = release * kSampleRate;
    Noise source;
    double phase = 0.0;
    double smoothed = 0.0;
    int i = 0;
    for (int note = 0; note < noteCount; ++note) {
        // The last note takes the remainder of the division: 9600 samples in 7 notes are 1371
        // each, with 3 more for the last.
        const int end = note == noteCount - 1 ? count : (note + 1) * noteLength;
        const double semitones = notes.empty() ? 0.0 : notes[static_cast<size_t>(note)];
        // Twelve semitones double the pitch. Starting again from here makes each note repeat the
        // whole slide, shifted by its semitones.
        double hz = frequency * std::pow(2.0, semitones / 12.0);
        double level = 1.0;  // each note has its own attack and decay
        for (int inNote = 0; i < end; ++i, ++inNote) {
            double step = hz / kSampleRate;
            if (vibratoDepth > 0.0f) {
                const double t = static_cast<double>(i) / kSampleRate;
                // A depth of 12 swings the pitch between half and double. The time counts from the
                // clip's start, so the wobble runs on across notes.
                step *= std::exp2(vibratoDepth * std::sin(kTwoPi * vibratoRate * t) / 12.0);
            }
            phase += step;
            // Keeps the phase in [0, 1) as Wave expects. It is not reset between notes, which
            // avoids a jump in the waveform where the pitch changes.
            phase -= std::floor(phase);
            hz *= slide;

            double value = (1.0 - noiseShare) * Wave(waveform, phase);
            if (noiseShare > 0.0) {
                smoothed = smoothing * smoothed + (1.0 - smoothing) * source.Next();
                value += noiseShare * smoothed * noiseGain;
            }
            double gain = level;
            level *= fall;
            // An attack of 0.005 s is 240 samples: the note's first sample is silent and sample
            // 120 has half the gain. With an attack of 0 the test fails at once, so nothing is
            // divided by zero.
            if (inNote < attackSamples) gain *= inNote / attackSamples;
            const double left = count - i;  // the clip fades out at its very end
            if (left < releaseSamples) gain *= left / releaseSamples;
            samples_[static_cast<size_t>(i)] =
                static_cast<float>(std::clamp(value * gain * volume, -1.0, 1.0));
        }
    }
}

void SoundClip::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<Waveform>("SoundClip.Waveform", {{"sine", Waveform::sine},
                                                            {"square", Waveform::square},
                                                            {"triangle", Waveform::triangle},
                                                            {"saw", Waveform::saw},
                                                            {"noise", Waveform::noise}});
    r.Asset<SoundClip>("SoundClip")
        .Field("waveform", &SoundClip::waveform)
        .Field("frequency", &SoundClip::frequency)
        .Field("endFrequency", &SoundClip::endFrequency)
        .Field("duration", &SoundClip::duration)
        .Field("attack", &SoundClip::attack)
        .Field("decay", &SoundClip::decay)
        .Field("release", &SoundClip::release)
        .Field("volume", &SoundClip::volume)
        .Field("noise", &SoundClip::noise)
        .Field("noiseSmoothing", &SoundClip::noiseSmoothing)
        .Field("vibratoRate", &SoundClip::vibratoRate)
        .Field("vibratoDepth", &SoundClip::vibratoDepth)
        .Field("notes", &SoundClip::notes)
        .Validate([](const SoundClip& s, FieldErrors& e) {
            auto range = [&](const char* field, float v, float lo, float hi) {
                // Written as a negated "inside" test so that NaN, which fails every comparison, is
                // reported too.
                if (!(v >= lo && v <= hi)) e.Add(field, "must be from " + Text(lo) + " to " + Text(hi));
            };
            range("frequency", s.frequency, 20.0f, 12000.0f);
            range("endFrequency", s.endFrequency, 20.0f, 12000.0f);
            // The minimum is 480 samples, which leaves 15 for each note even with the full 32.
            range("duration", s.duration, 0.01f, 4.0f);
            range("attack", s.attack, 0.0f, 4.0f);
            range("decay", s.decay, 0.0f, 10.0f);
            range("release", s.release, 0.0f, 4.0f);
            range("volume", s.volume, 0.0f, 1.0f);
            range("noise", s.noise, 0.0f, 1.0f);
            range("noiseSmoothing", s.noiseSmoothing, 0.0f, 0.99f);
            range("vibratoRate", s.vibratoRate, 0.0f, 100.0f);
            range("vibratoDepth", s.vibratoDepth, 0.0f, 24.0f);
            if (s.notes.size() > 32) e.Add("notes", "at most 32 notes");
            for (float n : s.notes) {
                if (!(n >= -48.0f && n <= 48.0f)) {
                    e.Add("notes", "each note must be from -48 to 48 semitones");
                    // One message covers the list, however many notes are out of range.
                    break;
                }
            }
        });
}

}  // namespace engine
