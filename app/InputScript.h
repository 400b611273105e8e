// InputScript: scripted input for --input. A file of JSON lines, one event each, by frame:
//   {"frame": 12, "pointer": "down", "x": 270, "y": 480}     pointer "down", "move" or "up"
//   {"frame": 30, "key": "left"}                               key "left", "right", "up", "down", "space"
//   {"frame": 31, "dt": 0.0166}                                the frame's time step (a recorded window)
// Positions are pixels of the --window size, origin bottom-left, +y up; they are scaled to the
// actual screen. Events go into the input layer at the start of their frame, in file order; one for
// a frame that has already passed goes in at once. A key is a press and a release.
// The file must be a regular file of at most kMaxFileBytes; what it costs in memory follows its
// lines, whatever frame numbers they name.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Space.h"
#include "engine/platform/Input.h"

class InputScript {
public:
    // Far above a recorded hour of play; a larger file is not read at all.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Reads and checks the whole file. False with `error` naming the file (and line).
    bool Load(const std::string& path, std::string& error);
    // Parses one line (exposed for tests); false with `error` saying what is wrong.
    bool ParseLine(const std::string& line, std::string& error);

    // The size the positions are written for (the --window size).
    void SetScriptScreen(engine::Vec2 size) { scriptScreen_ = size; }
    // Injects every event due at or before `frame` that has not gone in yet.
    void Feed(long long frame);

    bool HasDeltas() const { return !deltas_.empty(); }
    // The recorded time step of `frame` (1-based), or `fallback`.
    double DeltaFor(long long frame, double fallback) const;
    // The last frame that has a recorded time step (0 without any).
    long long DeltaFrames() const { return deltas_.empty() ? 0 : deltas_.rbegin()->first; }
    size_t EventCount() const { return events_.size(); }

private:
    enum class Kind { PointerDown, PointerMove, PointerUp, Key };
    struct Event {
        long long frame = 0;
        Kind kind = Kind::PointerDown;
        engine::Vec2 position{0.0f};
        engine::Key key = engine::Key::Space;
    };

    std::vector<Event> events_;
    size_t next_ = 0;
    std::map<long long, double> deltas_;  // by frame; the last line for a frame holds
    engine::Vec2 scriptScreen_{540.0f, 960.0f};
};
