// AudioMixer: voices and the mix.
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

// Play assigns a clip to a voice, and Mix later adds the playing voices into the caller's buffer,
// each from its saved position. Play, StopAll and Mix change the voices under one mutex, so a
// start or stop falls between two mixing passes. The count of starts both ranks voices by age and
// indexes the ring of recent clips.
bool AudioMixer::Play(const std::shared_ptr<const SoundClip>& clip, float volume) {
    if (!clip || clip->Samples().empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* pick = nullptr;
    for (Voice& v : voices_) {
        if (!v.playing) {
            pick = &v;
            break;
        }
        // Keeps the earliest start among the busy voices seen so far; a free voice met later still
        // replaces it and ends the search.
        if (!pick || v.started < pick->started) pick = &v;
    }
    ++startedCount_;
    pick->clip = clip;  // the clip it held (if any) is let go here, on the main thread
    pick->position = 0;
    pick->volume = std::clamp(volume, 0.0f, 1.0f);
    pick->started = startedCount_;
    pick->playing = true;
    history_[(startedCount_ - 1) % kHistory] = clip.get();
    return true;
}

void AudioMixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        v.playing = false;
        v.clip.reset();
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        const std::vector<float>& s = v.clip->Samples();
        const size_t n = std::min(static_cast<size_t>(frames), s.size() - v.position);
        for (size_t i = 0; i < n; ++i) {
            const float x = s[v.position + i] * v.volume;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
        v.position += n;
        if (v.position >= s.size()) v.playing = false;  // the clip is let go by the next Play
    }
    // Limits the sum, not each voice: two voices at 0.8 add up to 1.6 and leave as 1.0.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int AudioMixer::PlayingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

bool AudioMixer::IsPlaying(const SoundClip* clip) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.playing && v.clip.get() == clip; });
}

uint64_t AudioMixer::StartedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return startedCount_;
}

const SoundClip* AudioMixer::StartedAt(uint64_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // After 70 starts, indexes 6 to 69 remain; index 69 has taken the slot of index 5.
    if (index >= startedCount_ || startedCount_ - index > kHistory) return nullptr;
    return history_[index % kHistory];
}

const SoundClip* AudioMixer::LastStarted() const {
    // StartedCount must release the lock before StartedAt takes it, as std::mutex is not
    // recursive.
    const uint64_t n = StartedCount();
    return n == 0 ? nullptr : StartedAt(n - 1);
}

}  // namespace engine
