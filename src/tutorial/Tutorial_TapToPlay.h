// Tutorial_TapToPlay: a hand that taps: it sinks to 0.9 and back while a circle under the
// finger flashes up and fades, then a pause, over and over.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialItem.h"

namespace Vendrel::UI {

class Tutorial_TapToPlay : public TutorialItem {
public:
    void Play() override;

    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::Image> circle;
    float moveTime = 0.4f;
    float interval = 0.6f;
    // Kept for the layout; the animation does not use it.
    engine::Ref<engine::SceneObject> elementCircle;

private:
    void TapOnce();
};

}  // namespace Vendrel::UI
