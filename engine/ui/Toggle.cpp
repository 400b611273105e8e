// Toggle: the state, the check mark, the click.
#include "engine/ui/Toggle.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Holds an on/off state and mirrors it in the alpha of the check mark's tint. Clicks and Flip go
// through SetIsOn, which returns early when the state is unchanged, and Update repaints the mark
// every frame, so a direct write to isOn also shows.
void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    UpdateVisuals();
    // Runs last, so a listener already sees the new isOn and mark.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    UpdateVisuals();
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    UpdateVisuals();
}

void Toggle::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.Get()) g->tint.a = isOn ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::RegisterType(TypeRegistry& r) {
    r.Component<Toggle, Selectable>("Toggle")
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
