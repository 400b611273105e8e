// Button: the click.
#include "engine/ui/Button.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// A pointer click and a direct call both end in Press(), where an inactive or non-interactable
// button stops before the shared event or its own list runs.
Event<> Button::OnAnyPress;

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnAnyPress.Raise();
    onClick.Invoke();
}

void Button::RegisterType(TypeRegistry& r) {
    r.Component<Button, Selectable>("Button").Field("onClick", &Button::onClick);
}

}  // namespace engine
