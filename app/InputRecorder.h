// InputRecorder: --record. After each frame it writes what the primary pointer did in that frame
// (down, moves while held, up) in the --input format, in pixels of the --window size, and in a
// window also the frame's time step, so that --input replays the session to the same outcome.
// Keys are recorded as the pointer press and release they make. Each line goes out at once; a
// write that fails is reported once and ends the recording, and the game runs on.
#pragma once

#include <string>

#include "engine/math/Space.h"
#include "engine/platform/LineFile.h"

namespace engine {
class World;
}

class InputRecorder {
public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The recording's file, opened (see LineFile) and emptied by the caller once it is known to
    // be no other file of the run.
    engine::LineFile& File() { return file_; }
    bool IsOpen() const { return file_.IsOpen(); }
    void SetScriptScreen(engine::Vec2 size) { scriptScreen_ = size; }
    void SetRecordDeltas(bool on) { recordDeltas_ = on; }
    // Writes the frame that has just been stepped.
    void AfterFrame(const engine::World& world);

private:
    void Pointer(long long frame, const char* what, engine::Vec2 position);

    engine::LineFile file_;
    std::string line_;
    engine::Vec2 scriptScreen_{540.0f, 960.0f};
    engine::Vec2 last_{0.0f};
    bool recordDeltas_ = false;
};
