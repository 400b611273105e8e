// ScreenPointerEvents: makes its object a full-screen input element: every press, drag and
// release of the primary pointer goes to the pointer handlers (down, up, drag) of the components
// on the same object, as the interface's event system does for an element that covers the whole
// screen. It stands in until the main scene's canvas carries the input element; an object that
// gets its pointer events from the canvas must not have this as well, or it hears each twice.
// Depends on: engine Input (pointer polling), engine/ui pointer handler interfaces.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Space.h"

namespace engine {
class TypeRegistry;
}

class ScreenPointerEvents : public engine::Component {
public:
    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    bool pressed_ = false;
    engine::Vec2 pressPosition_{0.0f};
    engine::Vec2 lastPosition_{0.0f};
};
