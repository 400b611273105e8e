// ScreenPointerEvents: primary pointer -> pointer handlers of its own object.
#include "input/ScreenPointerEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

// Polls the primary pointer every frame and turns it into down, drag and up calls on handlers of
// the same object. pressed_ lasts from press to release, so movement or a release without a press
// seen here is ignored.
void ScreenPointerEvents::RegisterType(engine::TypeRegistry& r) {
    r.Component<ScreenPointerEvents>("ScreenPointerEvents");
}

void ScreenPointerEvents::Update() {
    using engine::Input;
    const engine::Vec2 position = Input::MousePosition();
    engine::PointerEventData e;
    e.position = position;
    e.pressed = &GetSceneObject();
    e.hovered = &GetSceneObject();
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        pressPosition_ = lastPosition_ = position;
        e.pressPosition = position;
        for (auto* h : GetComponents<engine::IPointerDownHandler>()) h->OnPointerDown(e);
        return;
    }
    if (!pressed_) return;
    e.pressPosition = pressPosition_;
    if (position != lastPosition_) {
        // Measured from the last reported position, not from the press: going from (100, 50) to
        // (112, 45) gives (12, -5).
        e.delta = position - lastPosition_;
        lastPosition_ = position;
        for (auto* h : GetComponents<engine::IDragHandler>()) h->OnDrag(e);
    }
    if (Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        // The drag step may have filled the delta in this same frame; a release reports no
        // movement.
        e.delta = engine::Vec2(0.0f);
        for (auto* h : GetComponents<engine::IPointerUpHandler>()) h->OnPointerUp(e);
    }
}
