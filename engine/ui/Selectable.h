// Selectable: what buttons, toggles, sliders and input fields share: `interactable` (also off
// while a canvas group above says so), and a colour tint on the target graphic for the normal,
// pressed and disabled states, put on in every update.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class TypeRegistry;
class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    // Interactable and not switched off by a canvas group.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnCreate() override;
    void Update() override;
    void OnDeactivate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace engine
