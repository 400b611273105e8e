// Sound clips made from content, the mixer, the on/off switch and a run without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "support/TestSupport.h"

namespace {

using engine::SoundClip;

// Attack and release are zero, so a clip has its full level from the first sample and a test can
// predict a peak exactly. The fields come before Synthesize, which makes the samples from them.
std::shared_ptr<SoundClip> MakeClip(float seconds, float volume = 0.5f) {
    auto c = std::make_shared<SoundClip>();
    c->waveform = SoundClip::Waveform::square;
    c->duration = seconds;
    c->volume = volume;
    c->attack = 0.0f;
    c->release = 0.0f;
    c->Synthesize();
    return c;
}

// Returns 0 for an empty vector. A result of exactly 0 means that no sample differs from zero,
// which is how the tests check for silence.
float Peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

std::vector<float> MixFrames(engine::AudioMixer& m, int frames) {
    // A frame is two floats, left then right. The fill value lies far outside any expected level,
    // so a sample that Mix failed to write would show up as a peak of 123.
    std::vector<float> out(2 * static_cast<size_t>(frames), 123.0f);
    m.Mix(out.data(), frames);
    return out;
}

class Audio : public testing_support::WorldTest {
protected:
    // Content names its type by text, as in "asset": "SoundClip", so the types are registered
    // before a test loads anything.
    Audio() { engine::RegisterEngineTypes(); }
};

TEST_F(Audio, ClipsAreMadeFromTheirContentParameters) {
    // The folder need not exist, because SetFileText supplies the content from memory.
    auto lib = engine::ContentLibrary::Create("/nonexistent-content");
    lib->SetFileText("sounds/a.json", R"({"asset": "SoundClip", "waveform": "sine", "frequency": 1000,
        "endFrequency": 1000, "duration": 0.5, "attack": 0, "release": 0, "volume": 0.8})");
    // The notes are semitone steps: 12 is one octave up and doubles the frequency, 24 doubles it
    // again.
    lib->SetFileText("sounds/tune.json", R"({"asset": "SoundClip", "duration": 0.3, "notes": [0, 12, 24]})");
    engine::ContentErrors errors;
    auto a = lib->Load<SoundClip>("sounds/a.json", errors);
    auto tune = lib->Load<SoundClip>("sounds/tune.json", errors);
    ASSERT_TRUE(a && tune) << (errors.empty() ? "" : errors.front().Text());

    const std::vector<float>& s = a->Samples();
    // Half a second gives kSampleRate / 2 values, so a clip holds one value per frame. The mixer
    // spreads it over both sides.
    ASSERT_EQ(s.size(), static_cast<size_t>(SoundClip::kSampleRate / 2));
    EXPECT_NEAR(Peak(s), 0.8f, 0.01f);
    // 1000 Hz: two rising zero crossings per two milliseconds.
    int crossings = 0;
    // At 48 samples per millisecond, 96 samples are 2 ms, or two periods of 1000 Hz. Counting only
    // the step from negative to non-negative counts a period once.
    for (size_t i = 1; i < 96; ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    EXPECT_EQ(crossings, 2);
    // Three notes an octave apart: each third of the clip crosses zero twice as often as the last.
    auto crossingsIn = [&](size_t from, size_t to) {
        int n = 0;
        // Starting at from + 1 keeps i - 1 inside the range, also when from is 0.
        for (size_t i = from + 1; i < to; ++i)
            n += (tune->Samples()[i - 1] < 0.0f && tune->Samples()[i] >= 0.0f);
        return n;
    };
    const size_t third = tune->Samples().size() / 3;
    const int first = crossingsIn(0, third), second = crossingsIn(third, 2 * third);
    // The counts are whole numbers and a note need not end on a full period, so the ratio gets a
    // tolerance of 0.1 around 2. The cast avoids integer division.
    EXPECT_NEAR(static_cast<double>(second) / first, 2.0, 0.1);
}

TEST_F(Audio, ParametersOutOfRangeAreContentErrors) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A text sets one bad value and leaves the other parameters out, so the error has to come from
    // the field named beside it.
    for (const Case& c : {Case{R"({"asset": "SoundClip", "frequency": 5})", "frequency"},
                          Case{R"({"asset": "SoundClip", "duration": 0})", "duration"},
                          Case{R"({"asset": "SoundClip", "volume": 1.5})", "volume"},
                          Case{R"({"asset": "SoundClip", "notes": [0, 99]})", "notes"},
                          Case{R"({"asset": "SoundClip", "waveform": "organ"})", "waveform"}}) {
        auto lib = engine::ContentLibrary::Create("/nonexistent-content");
        lib->SetFileText("sounds/bad.json", c.text);
        engine::ContentErrors errors;
        EXPECT_EQ(lib->Load<SoundClip>("sounds/bad.json", errors), nullptr) << c.text;
        // This has to be an ASSERT: the next check calls front(), which is undefined on an empty
        // list.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().Text().find(std::string("SoundClip.") + c.field), std::string::npos)
            << errors.front().Text();
    }
}

TEST_F(Audio, TheMixerAddsItsVoicesAndLetsFinishedOnesGo) {
    engine::AudioMixer m;
    auto shortClip = MakeClip(0.01f, 0.25f);  // 480 samples
    auto longClip = MakeClip(0.1f, 0.5f);
    EXPECT_EQ(Peak(MixFrames(m, 256)), 0.0f);  // nothing playing: silence, every sample written

    ASSERT_TRUE(m.Play(shortClip));
    // The second argument scales the clip's own volume: 0.5 * 0.5 gives 0.25.
    ASSERT_TRUE(m.Play(longClip, 0.5f));
    EXPECT_EQ(m.PlayingCount(), 2);
    std::vector<float> out = MixFrames(m, 256);
    // Both square waves start together with the same sign, so their levels add up to 0.5 instead
    // of cancelling.
    EXPECT_NEAR(Peak(out), 0.25f + 0.25f, 1e-4f);
    EXPECT_EQ(out[0], out[1]);  // the same on both sides
    // The first buffer took 256 of the short clip's 480 samples, which leaves 224 for this one.
    // The long clip has 4800 and plays on.
    MixFrames(m, 256);          // the short clip ends inside this buffer
    EXPECT_EQ(m.PlayingCount(), 1);
    EXPECT_FALSE(m.IsPlaying(shortClip.get()));
    EXPECT_TRUE(m.IsPlaying(longClip.get()));

    m.StopAll();
    EXPECT_EQ(m.PlayingCount(), 0);
    EXPECT_EQ(Peak(MixFrames(m, 64)), 0.0f);
    EXPECT_FALSE(m.Play(nullptr));
    // StopAll leaves the history alone, and the refused null clip is not counted, so the two real
    // starts remain.
    EXPECT_EQ(m.StartedCount(), 2u);
    EXPECT_EQ(m.LastStarted(), longClip.get());
}

TEST_F(Audio, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    engine::AudioMixer m;
    auto first = MakeClip(1.0f);
    auto other = MakeClip(1.0f);
    m.Play(first);
    // The loop starts at 1 because first already holds a voice. Afterwards exactly kVoiceCount
    // voices are busy.
    for (int i = 1; i < engine::AudioMixer::kVoiceCount; ++i) m.Play(other);
    EXPECT_TRUE(m.IsPlaying(first.get()));
    m.Play(other);
    EXPECT_FALSE(m.IsPlaying(first.get()));
    EXPECT_EQ(m.PlayingCount(), engine::AudioMixer::kVoiceCount);
    // The history keeps the last ones by number.
    EXPECT_EQ(m.StartedAt(0), first.get());
    // Starts are numbered from 0, so the count itself is one past the last start and yields null.
    EXPECT_EQ(m.StartedAt(m.StartedCount()), nullptr);
}

TEST_F(Audio, TheSwitchSilencesAtOnceAndBringsSoundBack) {
    auto clip = MakeClip(1.0f);
    engine::AudioMixer& m = engine::Audio::Current().Mixer();
    ASSERT_TRUE(engine::Audio::Play(clip));
    engine::Audio::SetEnabled(false);
    EXPECT_FALSE(engine::Audio::Enabled());
    EXPECT_EQ(m.PlayingCount(), 0);  // what was playing stops
    EXPECT_FALSE(engine::Audio::Play(clip));
    EXPECT_EQ(Peak(MixFrames(m, 128)), 0.0f);
    // The refused Play left no trace in the history; only the start before the switch counts.
    EXPECT_EQ(m.StartedCount(), 1u);

    engine::Audio::SetEnabled(true);
    EXPECT_TRUE(engine::Audio::Play(clip));
    EXPECT_GT(Peak(MixFrames(m, 128)), 0.0f);
}

// Counts by text, whatever the log level, so that tests can prove a message about sound is written
// once and not per clip.
int AudioLines() {
    return static_cast<int>(std::count_if(
        engine::Log::Entries().begin(), engine::Log::Entries().end(),
        [](const engine::LogEntry& e) { return e.Line().find("AUDIO:") != std::string::npos; }));
}

// Points SDL's audio at a driver for one test.
class AudioDriver {
public:
    // SDL reads this variable when its audio starts, so the object must exist before OpenDevice is
    // called. The destructor also runs when an ASSERT leaves the test early, so the choice does
    // not leak into later tests.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(Audio, WithoutADeviceTheGamePlaysOnSilentAndSaysSoOnce) {
    // A headless world never opens one: clips still go through the mixer in memory.
    auto clip = MakeClip(0.1f);
    EXPECT_TRUE(engine::Audio::Play(clip));
    EXPECT_TRUE(engine::Audio::Play(clip));
    EXPECT_EQ(engine::Audio::Current().Mixer().StartedCount(), 2u);
    EXPECT_EQ(AudioLines(), 1);
}

TEST_F(Audio, AMachineWithoutASoundSystemFailsToOpenWithTheReasonAndPlaysOn) {
    AudioDriver missing("no-such-driver");
    engine::Audio& audio = engine::Audio::Current();
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "AUDIO: no audio device ("));
    EXPECT_TRUE(engine::Audio::Play(MakeClip(0.1f)));
    // A second attempt fails again but adds no line to the log, and neither did the Play before
    // it.
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_EQ(AudioLines(), 1);
    audio.SetPaused(true);  // harmless without a device
}

TEST_F(Audio, ADeviceIsFedFromTheMixerAndClosesWhilePlaying) {
    AudioDriver dummy("dummy");  // SDL's silent driver: a real device and callback, no speaker
    engine::Audio& audio = engine::Audio::Current();
    ASSERT_TRUE(audio.OpenDevice()) << engine::Log::Entries().back().Line();
    EXPECT_TRUE(audio.HasDevice());
    // SDL calls the audio callback on its own thread, so from here on the mixer is used by that
    // thread and by the test.
    EXPECT_TRUE(engine::Audio::Play(MakeClip(0.5f)));
    audio.SetPaused(true);
    audio.SetPaused(false);
    EXPECT_EQ(AudioLines(), 1);  // "sound output open", and no word of silence
    audio.CloseDevice();         // with a clip playing
    EXPECT_FALSE(audio.HasDevice());
    // A device still open when the world goes is closed before its mixer.
    ASSERT_TRUE(audio.OpenDevice());
    // There is no CloseDevice after this on purpose: the fixture's teardown has to cope with a
    // clip that is still playing.
    EXPECT_TRUE(engine::Audio::Play(MakeClip(0.5f)));
}

}  // namespace
