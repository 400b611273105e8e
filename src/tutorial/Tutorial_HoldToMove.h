// Tutorial_HoldToMove: a hand that presses, slides one way and the other, and lets go, over
// and over with a pause between. The slide moves the hand's pivot, so the hand's rectangle
// glides across its anchored position; the object's turn in the editor sets the direction.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialItem.h"

namespace Vendrel::UI {

class Tutorial_HoldToMove : public TutorialItem {
public:
    void Play() override;

    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::RectTransform> hand;
    float moveTime = 1.0f;
    float pressTime = 0.2f;
    float interval = 0.5f;

private:
    void PressSlideRelease();
};

}  // namespace Vendrel::UI
