// Toggle: an on/off switch (the settings panel's sound and vibration). A click flips it; a
// change calls onValueChanged with the new state. The check mark graphic shows while it is
// on; SetIsOnWithoutNotify changes the state silently (a panel showing the saved setting).
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallList.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Flip() { SetIsOn(!isOn); }

    bool isOn = true;
    Ref<Graphic> graphic;  // the check mark
    UiCallList<bool> onValueChanged;

    void OnCreate() override;
    void Update() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void UpdateVisuals();
};

}  // namespace engine
