// InputRecorder: polled pointer state -> --input lines.
#include "app/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Input.h"

namespace {
// Writes what the pointer did in a stepped frame as script lines. AfterFrame polls the input
// state, and Pointer converts the position and prints it.
std::string Number(double v) {
    return nlohmann::json(v).dump();
}
}  // namespace

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void InputRecorder::Pointer(long long frame, const char* what, engine::Vec2 p) {
    // The inverse of the scaling in InputScript::Feed. With a 540x960 script size on a 1080x1920
    // screen, a press at (540, 960) is written as 270, 480.
    const engine::Vec2 s = p * (scriptScreen_ / engine::Input::ScreenSize());
    std::fprintf(file_, "{\"frame\": %lld, \"pointer\": \"%s\", \"x\": %s, \"y\": %s}\n", frame, what,
                 Number(s.x).c_str(), Number(s.y).c_str());
}

void InputRecorder::AfterFrame(const engine::World& world) {
    using engine::Input;
    if (!file_) return;
    const long long frame = static_cast<long long>(world.FrameCount());
    if (recordDeltas_)
        std::fprintf(file_, "{\"frame\": %lld, \"dt\": %s}\n", frame,
                     Number(world.Clock().unscaledDelta).c_str());
    const engine::Vec2 p = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        Pointer(frame, "down", p);
    } else if (Input::GetMouseButtonUp(0)) {
        Pointer(frame, "up", p);
    } else if (Input::GetMouseButton(0) && p != last_) {
        Pointer(frame, "move", p);
    }
    last_ = p;
    std::fflush(file_);
}
