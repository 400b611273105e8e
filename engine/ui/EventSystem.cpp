// EventSystem: the pointer routing of one frame.
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/SelectionHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Turns the mouse state of one frame into calls on handler components. OnInput lays out the
// interface, finds the element under the pointer, then runs down or drag, then release, then the
// selected object's update. The objects found at the press are kept in Refs until the release and
// read again before each use, as handlers may run arbitrary code in between.
EventSystem& EventSystem::Current() {
    return World::Current()->GetModule<EventSystem>();
}

void EventSystem::SetSelected(SceneObject* object) {
    if (selected_.Get() == object) return;
    SceneObject* old = selected_.Get();
    // The new selection is stored before either handler runs, so a handler that asks for
    // Selected() already sees it.
    selected_.Reset(object);
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect may itself have selected something else; that nested call has sent its own
    // notice, so this one is skipped.
    if (object && selected_.Get() == object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::OnInput() {
    const Vec2 pos = Input::MousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    UiSystem* ui = world_.FindModule<UiSystem>();
    if (!ui) return;
    // Layout comes first so that the raycast tests up-to-date rectangles.
    ui->Layout();
    SceneObject* hit = ui->Raycast(pos);
    hovered_.Reset(hit);
    data_.position = pos;
    data_.hovered = hit;
    data_.delta = Vec2(0.0f);

    if (down) {
        data_.pressPosition = pos;
        lastPosition_ = pos;
        tracking_ = true;
        // Pressing anywhere but on the focused element (or inside it) takes its focus.
        if (SceneObject* sel = selected_.Get()) {
            bool inside = false;
            for (SceneObject* o = hit; o && !inside;
                 o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetSceneObject() : nullptr)
                inside = o == sel;
            if (!inside) SetSelected(nullptr);
        }
        SceneObject* downTarget = FindHandler<IPointerDownHandler>(hit);
        press_.Reset(downTarget);
        click_.Reset(FindHandler<IPointerClickHandler>(hit));
        drag_.Reset(FindHandler<IDragHandler>(hit));
        data_.pressed = downTarget;
        Execute<IPointerDownHandler>(downTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    } else if (held && tracking_ && pos != lastPosition_) {
        data_.delta = pos - lastPosition_;
        data_.pressed = press_.Get();
        lastPosition_ = pos;
        Execute<IDragHandler>(drag_.Get(), [this](IDragHandler& h) { h.OnDrag(data_); });
    }

    // Not an else of the press branch: a press and release within one frame still give down, up
    // and click.
    if (up && tracking_) {
        tracking_ = false;
        if (pos != lastPosition_) {
            // The last stretch before the release still counts as dragging.
            data_.delta = pos - lastPosition_;
            data_.pressed = press_.Get();
            Execute<IDragHandler>(drag_.Get(), [this](IDragHandler& h) { h.OnDrag(data_); });
        }
        lastPosition_ = pos;
        data_.pressed = press_.Get();
        Execute<IPointerUpHandler>(press_.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        SceneObject* clickTarget = click_.Get();
        // Handlers are compared, not hit elements: pressing a button's label and releasing over
        // its icon still clicks the button.
        if (clickTarget && FindHandler<IPointerClickHandler>(hit) == clickTarget)
            Execute<IPointerClickHandler>(clickTarget,
                                          [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
        // Cleared after the handlers, so Pressed() still answers during up and click.
        press_.Reset();
        click_.Reset();
        drag_.Reset();
    } else if (!held && tracking_) {
        tracking_ = false;  // the press ended without a release we saw (focus lost)
        press_.Reset();
        click_.Reset();
        drag_.Reset();
    }

    if (SceneObject* sel = selected_.Get()) {
        // An object deactivated while selected loses the focus here, at the next input phase.
        if (!sel->ActiveInHierarchy())
            SetSelected(nullptr);
        else
            Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    }
}

}  // namespace engine
