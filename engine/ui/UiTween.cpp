// UiTween: getters and setters over the interface components.
#include "engine/ui/UiTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

// Wraps single properties of interface components in tweens. Each function builds a getter and a
// setter around a Ref instead of a raw pointer, so once the component is gone the getter returns a
// fixed fallback and the setter does nothing. The component is also set as the tween's target,
// which ties the two together. This overload drives color.a, separate from the tint.a that Toggle
// writes.
Tween UiTween::Fade(Graphic& g, float end, float duration) {
    Ref<Graphic> ref(&g);
    Tween t = Tween::To([ref] { return ref ? ref->color.a : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->color.a = a;
                        },
                        end, duration);
    t.SetTarget(g);
    return t;
}

// The layout walk multiplies this alpha into everything below the group. The group's flags are not
// touched, so one faded to 0 still takes clicks unless blocksRaycasts is turned off.
Tween UiTween::Fade(CanvasGroup& cg, float end, float duration) {
    Ref<CanvasGroup> ref(&cg);
    Tween t = Tween::To([ref] { return ref ? ref->alpha : 0.0f; },
                        [ref](float a) {
                            if (ref) ref->alpha = a;
                        },
                        end, duration);
    t.SetTarget(cg);
    return t;
}

Tween UiTween::AnchorPos(RectTransform& rt, Vec2 end, float duration) {
    Ref<RectTransform> ref(&rt);
    Tween t = Tween::To([ref] { return ref ? ref->anchoredPosition : Vec2(0.0f); },
                        [ref](Vec2 p) {
                            if (ref) ref->anchoredPosition = p;
                        },
                        end, duration);
    t.SetTarget(rt);
    return t;
}

// Steps go through SetValue, so whatever the slider does on a set value happens at each step, not
// just at the end.
Tween UiTween::Value(Slider& s, float end, float duration) {
    Ref<Slider> ref(&s);
    Tween t = Tween::To([ref] { return ref ? ref->Value() : 0.0f; },
                        [ref](float v) {
                            if (ref) ref->SetValue(v);
                        },
                        end, duration);
    t.SetTarget(s);
    return t;
}

Tween UiTween::ScaleUi(RectTransform& rt, Vec2 end, float duration) {
    Ref<RectTransform> ref(&rt);
    Tween t =
        Tween::To([ref] { return ref ? Vec2(ref->GetTransform().LocalScale()) : Vec2(1.0f); },
                  [ref](Vec2 v) {
                      // z is read again at every step, so a change made to it while the tween runs
                      // is kept.
                      if (ref)
                          ref->GetTransform().SetLocalScale({v.x, v.y, ref->GetTransform().LocalScale().z});
                  },
                  end, duration);
    t.SetTarget(rt);
    return t;
}

}  // namespace engine
