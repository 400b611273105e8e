// ElementScheme: the legend of the three swipes comes alive: the element icons pulse one after
// another (fire, ice, earth, 0.3 s per half-pulse) while a ring of arrows turns once every 6 s.
// Both loops start at the first frame and run as long as the tweens live.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

class ElementScheme : public engine::Component {
public:
    void Start() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

    engine::Ref<engine::Image> fireImage;
    engine::Ref<engine::Image> iceImage;
    engine::Ref<engine::Image> earthImage;
    engine::Ref<engine::Image> arrowsImage;

    engine::Sequence arrowSequence;
    engine::Sequence elementsImagesSequence;

private:
    float elementAnimSpeed = 0.3f;
};
