// Selectable: interactable state and tints.
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Chooses the tint of a target graphic from the interactable and pressed states. Pointer events,
// updates and deactivation all end in ApplyTint, which writes the result into the graphic's tint
// and leaves its own colour alone.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    const auto* rt = GetSceneObject().Get<RectTransform>();
    return !rt || rt->groupInteractable;
}

void Selectable::OnCreate() {
    // A target that is already set wins. If the object has no graphic either, the target stays
    // empty and ApplyTint does nothing.
    if (!targetGraphic) targetGraphic.Reset(GetSceneObject().Get<Graphic>());
}

void Selectable::Update() {
    // Repeated in every update because the flags and colours are plain fields that change without
    // notice.
    ApplyTint();
}

void Selectable::OnDeactivate() {
    // A press must not outlast deactivation, or the element would come back looking pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled takes precedence over pressed.
    g->tint = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Not tied to IsInteractable, so a press also ends when the element was disabled while held.
    pressed_ = false;
    ApplyTint();
}

void Selectable::RegisterType(TypeRegistry& r) {
    r.Component<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

}  // namespace engine
