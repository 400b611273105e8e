// InputScript: reading and feeding scripted input.
#include "app/InputScript.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Reads a script into two stores and plays it back by frame. ParseLine checks one line and puts
// pointer and key lines into events_, in file order, and time steps into deltas_, indexed by
// frame. Feed then walks events_ with next_, which only moves forward, so each event goes in once.
// DeltaFor only looks up deltas_ and can be asked for frames in any order.
bool KeyByName(const std::string& name, engine::Key& key) {
    if (name == "left")
        key = engine::Key::LeftArrow;
    else if (name == "right")
        key = engine::Key::RightArrow;
    else if (name == "up")
        key = engine::Key::UpArrow;
    else if (name == "down")
        key = engine::Key::DownArrow;
    else if (name == "space")
        key = engine::Key::Space;
    else
        return false;
    return true;
}

// The type test comes first because get<double>() throws on a value that is not a number. The
// limit applies to both signs, so -20 passes and 2000000 does not.
bool Coordinate(const nlohmann::json& j, const char* name, float& out, std::string& error) {
    if (!j.contains(name)) return (error = std::string("\"") + name + "\" is missing", false);
    const auto& v = j[name];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > 1e6)
        return (error = std::string("\"") + name + "\" must be a number of pixels", false);
    out = v.get<float>();
    return true;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    long long number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the number in the error matches what an editor shows.
        ++number;
        std::string why;
        if (!ParseLine(line, why)) {
            error = path + ": line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // getline ends the loop both at the end of the file and on a read error; only bad() tells a
    // truncated read from a complete one.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

bool InputScript::ParseLine(const std::string& text, std::string& error) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) return true;  // blank lines are allowed
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested on the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return (error = "not a JSON object", false);
    // A frame written as 12.0 is a float to the parser and is refused.
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0 ||
        j["frame"].get<long long>() > (1LL << 40))
        return (error = "\"frame\" must be a whole number, 0 or more", false);
    Event e;
    e.frame = j["frame"].get<long long>();
    // Each test adds 0 or 1, so a line with both "pointer" and "key" gives 2 and a line with
    // neither gives 0; both are refused.
    const int kinds = int(j.contains("pointer")) + int(j.contains("key")) + int(j.contains("dt"));
    if (kinds != 1) return (error = "expected exactly one of \"pointer\", \"key\" or \"dt\"", false);
    // Unknown names are refused so that a misspelt member is reported instead of silently ignored.
    for (const auto& [name, value] : j.items()) {
        if (name != "frame" && name != "pointer" && name != "key" && name != "dt" && name != "x" &&
            name != "y")
            return (error = "unknown member \"" + name + "\"", false);
    }
    if (j.contains("dt")) {
        const auto& v = j["dt"];
        if (j.contains("x") || j.contains("y")) return (error = "a \"dt\" line has no position", false);
        if (!v.is_number() || !(v.get<double>() >= 0.0 && v.get<double>() <= 1.0))
            return (error = "\"dt\" must be seconds from 0 to 1", false);
        if (e.frame < 1) return (error = "\"dt\" belongs to a frame from 1 on", false);
        // Grows only when needed and marks the gap with -1. On an empty list, a step for frame 5
        // makes five entries: four of -1, then the value at index 4. A second line for the same
        // frame replaces the first.
        if (static_cast<long long>(deltas_.size()) < e.frame)
            deltas_.resize(static_cast<size_t>(e.frame), -1.0);
        deltas_[static_cast<size_t>(e.frame - 1)] = v.get<double>();
        return true;
    }
    if (j.contains("key")) {
        if (j.contains("x") || j.contains("y")) return (error = "a \"key\" line has no position", false);
        if (!j["key"].is_string() || !KeyByName(j["key"].get<std::string>(), e.key))
            return (error = "\"key\" must be \"left\", \"right\", \"up\", \"down\" or \"space\"", false);
        e.kind = Kind::Key;
        events_.push_back(e);
        return true;
    }
    const auto& p = j["pointer"];
    // A value that is not a string becomes empty text and so reaches the error branch below.
    const std::string what = p.is_string() ? p.get<std::string>() : "";
    if (what == "down")
        e.kind = Kind::PointerDown;
    else if (what == "move")
        e.kind = Kind::PointerMove;
    else if (what == "up")
        e.kind = Kind::PointerUp;
    else
        return (error = "\"pointer\" must be \"down\", \"move\" or \"up\"", false);
    if (!Coordinate(j, "x", e.position.x, error) || !Coordinate(j, "y", e.position.y, error)) return false;
    events_.push_back(e);
    return true;
}

void InputScript::Feed(long long frame) {
    using engine::Input;
    const engine::Vec2 scale = Input::ScreenSize() / scriptScreen_;
    // Stops at the first event that is still in the future, so file order wins over frame order.
    // With events for frames 5 and 3 in that order, Feed(3) injects neither and Feed(5) injects
    // both.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& e = events_[next_];
        const engine::Vec2 p = e.position * scale;
        switch (e.kind) {
            case Kind::PointerDown:
                Input::InjectPointerDown(p);
                break;
            case Kind::PointerMove:
                Input::InjectPointerMove(p);
                break;
            case Kind::PointerUp:
                Input::InjectPointerUp(p);
                break;
            case Kind::Key:
                // Both halves go in during the same call, so a script never leaves a key held.
                Input::InjectKey(e.key, true);
                Input::InjectKey(e.key, false);
                break;
        }
    }
}

double InputScript::DeltaFor(long long frame, double fallback) const {
    if (frame < 1 || frame > static_cast<long long>(deltas_.size())) return fallback;
    const double d = deltas_[static_cast<size_t>(frame - 1)];
    // Zero is a valid recorded step, so only a negative entry counts as a gap and yields the
    // fallback.
    return d >= 0.0 ? d : fallback;
}
