// AudioDevice: the machine's sound output, fed by an AudioMixer from SDL's audio callback
// (48 kHz stereo floats; SDL converts to what the device takes). Opening never waits for sound
// to play; a machine without a device fails with the reason (SDL_AUDIODRIVER picks a driver:
// "dummy" is a silent device that still calls back).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioMixer;

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts playing what `mixer` mixes; the mixer must outlive the device (or Close).
    bool Open(AudioMixer& mixer, std::string& error);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Holds the output (the app in the background) or lets it go on.
    void SetPaused(bool paused);

private:
    uint32_t device_ = 0;  // SDL_AudioDeviceID
    bool started_ = false;
};

}  // namespace engine
