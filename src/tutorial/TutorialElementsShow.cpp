// TutorialElementsShow: one endless pulse sequence.
#include "tutorial/TutorialElementsShow.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

void TutorialElementsShow::RegisterType(engine::TypeRegistry& r) {
    r.Component<TutorialElementsShow>("TutorialElementsShow")
        .Field("arrowImage", &TutorialElementsShow::arrowImage)
        .Field("leftElementImage", &TutorialElementsShow::leftElementImage)
        .Field("rightElementImage", &TutorialElementsShow::rightElementImage);
}

void TutorialElementsShow::Start() {
    engine::Image* arrow = arrowImage.Get();
    // Without an arrow no sequence is built.
    if (!arrow) return;
    arrowSequence = engine::Tween::NewSequence();
    // Appended steps run one after the other, 0.3 s up and 0.3 s down. Each round ends at scale 1,
    // so the endless loop repeats without a jump.
    arrowSequence.Append(engine::Tween::Scale(arrow->GetTransform(), 1.2f, 0.3f))
        .Append(engine::Tween::Scale(arrow->GetTransform(), 1.0f, 0.3f))
        .SetLoops(-1);
}

void TutorialElementsShow::OnRemove() {
    // An endless sequence never finishes by itself and would go on driving the arrow's transform.
    arrowSequence.Kill();
}
