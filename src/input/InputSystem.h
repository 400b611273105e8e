// InputSystem: every input of the player as one singleton's events. Touch, release and drag come
// from the interface's pointer events on the full-screen input element; swipes come from
// CustomSwipe, which hands each detected direction to CustomSwipe(direction).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Space.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class TypeRegistry;
}

class InputSystem : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler {
public:
    enum class SwipeDirection : int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

    static engine::Ref<InputSystem> Instance;

    engine::Event<> OnTouch;
    engine::Event<> OnRelease;
    engine::Event<SwipeDirection> OnSwipe;
    // The pointer's movement since the previous pointer update, in screen pixels.
    engine::Event<engine::Vec2> OnDragAction;

    void OnCreate() override;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void CustomSwipe(SwipeDirection direction);

    // "Up", "Down", "Right", "Left".
    static const char* SwipeName(SwipeDirection direction);

    static void RegisterType(engine::TypeRegistry& registry);
};
