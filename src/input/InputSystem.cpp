// InputSystem: the input events and the handlers that raise them.
#include "input/InputSystem.h"

#include "engine/data/TypeRegistry.h"
#include "util/SingletonSlot.h"

// Turns raw pointer callbacks and recognised swipes into events that other components subscribe to
// through the shared Instance. Of the pointer data only the drag's delta is passed on. Nothing is
// queued: an input with no subscriber at that moment is lost.
engine::Ref<InputSystem> InputSystem::Instance;

void InputSystem::RegisterType(engine::TypeRegistry& r) {
    r.Component<InputSystem>("InputSystem");
}

void InputSystem::OnCreate() {
    ClaimInstance(Instance, this);
}

void InputSystem::OnPointerDown(const engine::PointerEventData&) {
    if (OnTouch.HasSubscribers()) OnTouch.Raise();
}

void InputSystem::OnPointerUp(const engine::PointerEventData&) {
    if (OnRelease.HasSubscribers()) OnRelease.Raise();
}

void InputSystem::OnDrag(const engine::PointerEventData& e) {
    if (OnDragAction.HasSubscribers()) OnDragAction.Raise(e.delta);
}

void InputSystem::CustomSwipe(SwipeDirection direction) {
    if (OnSwipe.HasSubscribers()) OnSwipe.Raise(direction);
}

const char* InputSystem::SwipeName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
        case SwipeDirection::Right:
            return "Right";
        case SwipeDirection::Left:
            return "Left";
    }
    // Reached only by a value outside the four enumerators, such as one cast from the integer 7.
    return "?";
}
