// Button: calls its click list when it is clicked (pressed and released over it) while
// interactable. Code may also call Press() (the autoplay bot does, through the pointer).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallList.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    UiCallList<> onClick;
    // Raised by every button's accepted press, before its click list (a click sound, say).
    static Event<> OnAnyPress;

    void OnPointerClick(const PointerEventData& e) override;
    // Runs the click list if the button is interactable and active.
    void Press();
};

}  // namespace engine
