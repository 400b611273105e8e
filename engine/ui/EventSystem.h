// EventSystem: hands the primary pointer to interface elements, in the input phase of each
// frame (after the platform input has been applied, before the start phase).
//
// - Down: the topmost raycast target under the pointer is hit; the down goes to the nearest
//   object, from the hit one up through its ancestors, with a pointer-down handler. The
//   nearest objects with a click handler and with a drag handler are remembered the same way.
// - Drag: while the pointer stays pressed and moves, the drag object gets the movement since
//   the previous pointer update.
// - Up: goes to the object that received the down, wherever the pointer is now.
// - Click: when, at the release, the nearest click handler above the hit element is the one
//   remembered at the press.
// - A down anywhere else takes the focus from the selected object (an input field); the
//   selected object hears OnUpdateSelected once per frame.
// Each event goes to every enabled handler component of that object, in component order.
// Objects removed or deactivated in between receive nothing more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldModule.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public WorldModule {
public:
    explicit EventSystem(World& world) : WorldModule(world) {}
    static EventSystem& Current();

    void OnInput() override;

    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);
    // What the pointer hovers and what received the last down (nullptr when none).
    SceneObject* Hovered() const { return hovered_.Get(); }
    SceneObject* Pressed() const { return press_.Get(); }
    const PointerEventData& LastEvent() const { return data_; }
    // True while the pointer is over a raycast target: game input may ignore such presses.
    bool IsPointerOverElement() const { return hovered_.Get() != nullptr; }

    // The nearest object, from `from` up through its ancestors, with an enabled component
    // implementing H.
    template <class H>
    static SceneObject* FindHandler(SceneObject* from) {
        for (SceneObject* o = from; o;
             o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetSceneObject() : nullptr) {
            if (!o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components()) {
                if (c->IsEnabled() && dynamic_cast<H*>(c.get())) return o;
            }
        }
        return nullptr;
    }
    // Calls `f` on every enabled H of `object`.
    template <class H, class F>
    static void Execute(SceneObject* object, F&& f) {
        if (!object || !object->ActiveInHierarchy()) return;
        const auto& comps = object->Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->IsEnabled()) continue;
            if (H* h = dynamic_cast<H*>(c)) f(*h);
        }
    }

private:
    PointerEventData data_;
    Ref<SceneObject> hovered_;
    Ref<SceneObject> press_;  // received the down
    Ref<SceneObject> click_;  // the click handler at the press
    Ref<SceneObject> drag_;
    Ref<SceneObject> selected_;
    Vec2 lastPosition_{0.0f};
    bool tracking_ = false;
};

}  // namespace engine
