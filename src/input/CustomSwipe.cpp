// CustomSwipe: the per-frame poll of the primary pointer.
#include "input/CustomSwipe.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "input/InputSystem.h"

void CustomSwipe::RegisterType(engine::TypeRegistry& r) {
    r.Component<CustomSwipe>("CustomSwipe");
}

void CustomSwipe::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        const engine::Vec2 p = Input::MousePosition();
        touchPosition = {p.x, p.y, 0.0f};
    }
    if (!Input::GetMouseButtonUp(0)) return;
    const engine::Vec2 p = Input::MousePosition();
    const float dx = touchPosition.x - p.x;
    const float dy = touchPosition.y - p.y;
    InputSystem* input = InputSystem::Instance.Get();
    if (!input) return;  // both live in the main scene for the whole run; a lone detector has no one to tell
    if (std::abs(dx) > swipeResistanceX) {
        if (dx < 0)
            input->CustomSwipe(InputSystem::SwipeDirection::Left);
        else if (dx > 0)
            input->CustomSwipe(InputSystem::SwipeDirection::Right);
    }
    if (dy < 0 && std::abs(dy) > swipeResistanceY) input->CustomSwipe(InputSystem::SwipeDirection::Up);
}
