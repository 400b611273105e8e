// InputRecorder: --record. After each frame it writes what the primary pointer did in that frame
// (down, moves while held, up) in the --input format, in pixels of the --window size, and in a
// window also the frame's time step, so that --input replays the session to the same outcome.
// Keys are recorded as the pointer press and release they make. Each line is flushed at once.
#pragma once

#include <cstdio>
#include <string>

#include "engine/math/Space.h"

namespace engine {
class World;
}

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void SetScriptScreen(engine::Vec2 size) { scriptScreen_ = size; }
    void SetRecordDeltas(bool on) { recordDeltas_ = on; }
    // Writes the frame that has just been stepped.
    void AfterFrame(const engine::World& world);

private:
    void Pointer(long long frame, const char* what, engine::Vec2 position);

    std::FILE* file_ = nullptr;
    engine::Vec2 scriptScreen_{540.0f, 960.0f};
    engine::Vec2 last_{0.0f};
    bool recordDeltas_ = false;
};
