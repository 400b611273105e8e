// Tutorial_Swipe: a hand that swipes: it fades out while its pivot slides one way, shows again
// at the centre and fades out while sliding the other way, without a pause. The object's turn
// in the editor gives the direction on screen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "tutorial/TutorialItem.h"

namespace Vendrel::UI {

class Tutorial_Swipe : public TutorialItem {
public:
    void Play() override;
    // Stops the swipes and hides the hand.
    void Finish() override;

    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::Image> hand;
    float moveTime = 1.0f;

private:
    void SwipeOnce();
};

}  // namespace Vendrel::UI
