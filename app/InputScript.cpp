// InputScript: reading and feeding scripted input.
#include "app/InputScript.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/RegularFile.h"

namespace {

// Checks a script once and then plays it frame by frame. Load cuts the text into lines for
// ParseLine, which stores time steps by frame in deltas_ and the other events in file order in
// events_. Feed moves the cursor next_ through events_ and injects what is due, while DeltaFor
// only looks up. A Load that fails keeps the lines it had already stored.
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

bool Coordinate(const nlohmann::json& j, const char* name, float& out, std::string& error) {
    // The comma expression sets the error and yields false in one return; ParseLine uses the same
    // form.
    if (!j.contains(name)) return (error = std::string("\"") + name + "\" is missing", false);
    const auto& v = j[name];
    // The type is tested first because get<double> throws on a value of another type such as a
    // string.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::abs(v.get<double>()) > 1e6)
        return (error = std::string("\"") + name + "\" must be a number of pixels", false);
    out = v.get<float>();
    return true;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::string text, why;
    switch (engine::RegularFile::Read(path, kMaxFileBytes, text, why)) {
        case engine::RegularFile::ReadResult::Read:
            break;
        case engine::RegularFile::ReadResult::Missing:
            error = path + ": cannot be read (there is no such file)";
            return false;
        case engine::RegularFile::ReadResult::Unreadable:
            error = path + ": cannot be read (" + why + ")";
            return false;
    }
    long long number = 0;
    // The last line needs no newline: in "a\nb" the second line runs from 2 to 3, start becomes 4
    // and the loop ends. A newline at the very end does not add another line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++number;
        if (!ParseLine(text.substr(start, end - start), why)) {
            error = path + ": line " + std::to_string(number) + ": " + why;
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool InputScript::ParseLine(const std::string& text, std::string& error) {
    // Counting \r as blank lets empty lines of files with CRLF endings pass.
    if (text.find_first_not_of(" \t\r") == std::string::npos) return true;  // blank lines are allowed
    // The JSON reader stops at a NUL byte and would take the line for what comes before it.
    if (text.find('\0') != std::string::npos) return (error = "a NUL byte in the line", false);
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return (error = "not a JSON object", false);
    // 12.0 is refused, as JSON reads it as a float. A number from 2^63 up turns negative in the
    // conversion and fails the test for less than 0. The upper limit is 2^40.
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0 ||
        j["frame"].get<long long>() > (1LL << 40))
        return (error = "\"frame\" must be a whole number, 0 or more", false);
    Event e;
    e.frame = j["frame"].get<long long>();
    const int kinds = int(j.contains("pointer")) + int(j.contains("key")) + int(j.contains("dt"));
    if (kinds != 1) return (error = "expected exactly one of \"pointer\", \"key\" or \"dt\"", false);
    // A misspelt member is reported here instead of being silently ignored.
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
        // Frames count from 1 for time steps, and DeltaFrames uses 0 to say that there are none.
        if (e.frame < 1) return (error = "\"dt\" belongs to a frame from 1 on", false);
        deltas_[e.frame] = v.get<double>();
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
    // A value that is not a string becomes "", matches no name below and gets the same error as an
    // unknown word.
    const std::string what = p.is_string() ? p.get<std::string>() : "";
    if (what == "down")
        e.kind = Kind::PointerDown;
    else if (what == "move")
        e.kind = Kind::PointerMove;
    else if (what == "up")
        e.kind = Kind::PointerUp;
    else
        return (error = "\"pointer\" must be \"down\", \"move\" or \"up\"", false);
    // If x is wrong, y is not looked at, so the error names the first fault. The event is stored
    // only after both pass.
    if (!Coordinate(j, "x", e.position.x, error) || !Coordinate(j, "y", e.position.y, error)) return false;
    events_.push_back(e);
    return true;
}

void InputScript::Feed(long long frame) {
    using engine::Input;
    // Worked out on each call, so a change of screen size is followed. For a 540x960 script on a
    // 1080x1920 screen, (270, 480) becomes (540, 960).
    const engine::Vec2 scale = Input::ScreenSize() / scriptScreen_;
    // next_ only grows, so an event goes in once. File order wins over frame numbers: a line for
    // frame 12 that follows one for frame 30 waits until frame 30.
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
                // Press and release go in together, so a scripted key is not held over several
                // frames.
                Input::InjectKey(e.key, true);
                Input::InjectKey(e.key, false);
                break;
        }
    }
}

double InputScript::DeltaFor(long long frame, double fallback) const {
    const auto it = deltas_.find(frame);
    return it == deltas_.end() ? fallback : it->second;
}
