// Audio: the switch, playing and the device.
#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The device was opened on mixer_, so it is closed while the mixer still exists.
Audio::~Audio() {
    device_.Close();
}

Audio& Audio::Current() {
    return World::Current()->GetModule<Audio>();
}

bool Audio::Play(const std::shared_ptr<const SoundClip>& clip, float volume) {
    Audio& a = Current();
    if (!a.enabled_ || !clip) return false;
    // Only reports: the clip still goes to the mixer below. Testing silenceReported_ here as well
    // avoids building the message on every silent play.
    if (!a.device_.IsOpen() && !a.silenceReported_)
        a.ReportSilent("no sound output is open (a headless run or a test)");
    return a.mixer_.Play(clip, volume);
}

void Audio::SetEnabled(bool enabled) {
    Audio& a = Current();
    a.enabled_ = enabled;
    // Stopped clips do not resume when sound is enabled again.
    if (!enabled) a.mixer_.StopAll();
}

bool Audio::Enabled() {
    return Current().enabled_;
}

// Calling it again while open changes nothing. A failure logs only if no silence was reported
// before.
bool Audio::OpenDevice() {
    if (device_.IsOpen()) return true;
    std::string error;
    if (device_.Open(mixer_, error)) {
        Log::Info("AUDIO: sound output open");
        return true;
    }
    ReportSilent("no audio device (" + error + ")");
    return false;
}

void Audio::CloseDevice() {
    device_.Close();
}

void Audio::ReportSilent(const std::string& why) {
    if (silenceReported_) return;
    silenceReported_ = true;
    Log::Info("AUDIO: " + why + "; the game plays without sound");
}

}  // namespace engine
