// Slider: value rules, the fill and handle, the pointer.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps a number inside a range and mirrors it in the anchors of two rectangles. A press or drag
// runs through SetFromPointer, SetNormalizedValue and SetValue, which clamps, redraws and then
// tells the listeners. Direct writes to the fields bypass that path, so Update compares the drawn
// share and direction with the current ones and redraws without telling anyone.
float Slider::Clamped(float v) const {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float c = Clamped(v);
    // The test uses the clamped number, so dragging on past the end stays silent: in a range of 0
    // to 1 with value 1, SetValue(5) clamps to 1 and returns.
    if (c == value) return;
    value = c;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    const float span = maxValue - minValue;
    // An empty range would divide by zero. The clamp is needed because value can be written
    // directly and lie outside the range.
    return span == 0.0f ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    // Brings a value set before creation into range without calling the listeners.
    value = Clamped(value);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    // The fields are open to content and code: redraw when what the bars show has changed.
    if (NormalizedValue() != drawnValue_ || direction != drawnDirection_) UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    // The share is remembered, not the raw value, so Update also notices a change to minValue or
    // maxValue alone.
    drawnValue_ = n;
    drawnDirection_ = direction;
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // Only the anchors on the slider's axis are written. With n = 0.3 the fill spans 0 to 0.3, or
    // 0.7 to 1 when reversed.
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin[axis] = reverse ? 1.0f - n : 0.0f;
        f->anchorMax[axis] = reverse ? 1.0f : n;
    }
    if (RectTransform* h = handleRect.Get()) {
        const float at = reverse ? 1.0f - n : n;
        h->anchorMin[axis] = h->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const Vec2& screen) {
    const auto* rt = GetSceneObject().Get<RectTransform>();
    if (!rt) return;
    const UiRect& r = rt->Rect();
    const Vec2 local = Apply(rt->InverseMatrix(), screen);
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
    // Mirrors the reversal in UpdateVisuals: a press at 0.3 becomes 0.7, which is drawn at 1 - 0.7
    // = 0.3, under the pointer.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    // Asked again on each drag event, so a slider disabled in the middle of a drag stops
    // following.
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<SliderDirection>("SliderDirection",
                                            {{"LeftToRight", SliderDirection::LeftToRight},
                                             {"RightToLeft", SliderDirection::RightToLeft},
                                             {"BottomToTop", SliderDirection::BottomToTop},
                                             {"TopToBottom", SliderDirection::TopToBottom}});
    r.Component<Slider, Selectable>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Validate([](const Slider& s, FieldErrors& e) {
            if (s.maxValue < s.minValue) e.Add("maxValue", "must not be less than minValue");
            if (s.value < s.minValue || s.value > s.maxValue)
                e.Add("value", "must lie in [minValue, maxValue]");
        });
}

}  // namespace engine
