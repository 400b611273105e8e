// InputRecorder: polled pointer state -> --input lines.
#include "app/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Input.h"

namespace {
// Polls the pointer after each stepped frame and writes it as script lines: AfterFrame puts out
// the frame's time step first, if asked to, then at most one pointer line through Pointer.
std::string Number(double v) {
    return nlohmann::json(v).dump();
}
}  // namespace

void InputRecorder::Pointer(long long frame, const char* what, engine::Vec2 p) {
    // Inverse of the scaling in InputScript::Feed: with a 540x960 script size on a 1080x1920
    // screen, x = 400 is written as 200.
    const engine::Vec2 s = p * (scriptScreen_ / engine::Input::ScreenSize());
    line_ = "{\"frame\": " + std::to_string(frame) + ", \"pointer\": \"" + what +
            "\", \"x\": " + Number(s.x) + ", \"y\": " + Number(s.y) + "}";
    file_.WriteLine(line_);
}

void InputRecorder::AfterFrame(const engine::World& world) {
    using engine::Input;
    if (!file_.IsOpen()) return;
    const long long frame = static_cast<long long>(world.FrameCount());
    if (recordDeltas_) {
        line_ =
            "{\"frame\": " + std::to_string(frame) + ", \"dt\": " + Number(world.Clock().unscaledDelta) + "}";
        file_.WriteLine(line_);
    }
    const engine::Vec2 p = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        Pointer(frame, "down", p);
    } else if (Input::GetMouseButtonUp(0)) {
        Pointer(frame, "up", p);
    } else if (Input::GetMouseButton(0) && p != last_) {
        Pointer(frame, "move", p);
    }
    // Updated with the button up too, so a move is judged against the previous frame.
    last_ = p;
}
