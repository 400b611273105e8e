// UiTween: tween shortcuts for interface values. Each tween's target is the component it
// animates (Tween::Kill(component) stops it), and it stops silently once that component is
// removed, as every tween does with its target.
//   UiTween::Fade(cover, 0.0f, 0.3f).SetEase(Ease::Linear);
#pragma once

#include "engine/math/Space.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class CanvasGroup;
class RectTransform;
class Slider;

class UiTween {
public:
    // The graphic's alpha (its red, green and blue stay).
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween AnchorPos(RectTransform& rect, Vec2 end, float duration);
    static Tween Value(Slider& slider, float end, float duration);
    // The element's scale (its object's local scale, x and y; z stays).
    static Tween ScaleUi(RectTransform& rect, Vec2 end, float duration);
};

}  // namespace engine
