// Slider: a value between minValue and maxValue (whole numbers if asked), shown by stretching
// the fill rectangle from the start to the value and by moving the handle there. Pressing or
// dragging on the slider sets the value under the pointer; a change (from the pointer or
// SetValue) calls onValueChanged with the new value; SetValueWithoutNotify calls nothing. The fill
// and handle are set when the slider wakes and whenever the value or the direction has changed
// (also by writing the fields), not every frame.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallList.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a share of the range, in [0, 1].
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiCallList<float> onValueChanged;

    void OnCreate() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screen);

    // What the fill and handle were last set to show.
    float drawnValue_ = -1.0f;
    SliderDirection drawnDirection_ = SliderDirection::LeftToRight;
};

}  // namespace engine
