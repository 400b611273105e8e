// TutorialElementsShow: the swipe arrow of an element hint pulses (1.2 and back in 0.6 s),
// from the first frame on, without end. The element images beside it stand still.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class TutorialElementsShow : public engine::Component {
public:
    void Start() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Image> leftElementImage;
    engine::Ref<engine::Image> rightElementImage;

    engine::Sequence arrowSequence;
};
