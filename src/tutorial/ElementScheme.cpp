// ElementScheme: two endless tween sequences built once.
#include "tutorial/ElementScheme.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

// Runs two independent looping animations on images assigned through the registered fields. Start
// builds both sequences and keeps them as members so that OnRemove can kill them, which is needed
// because a loop count of -1 never runs out. An image that is not set is left out of its sequence.
void ElementScheme::RegisterType(engine::TypeRegistry& r) {
    r.Component<ElementScheme>("ElementScheme")
        .Field("fireImage", &ElementScheme::fireImage)
        .Field("iceImage", &ElementScheme::iceImage)
        .Field("earthImage", &ElementScheme::earthImage)
        .Field("arrowsImage", &ElementScheme::arrowsImage);
}

void ElementScheme::Start() {
    elementAnimSpeed = 0.3f;  // fixed: the pulse is tuned to it
    elementsImagesSequence = engine::Tween::NewSequence();
    for (engine::Image* icon : {fireImage.Get(), iceImage.Get(), earthImage.Get()}) {
        if (!icon) continue;
        // Growing and shrinking take 0.3 s each, so three icons make a round of 1.8 s; with one
        // missing it is 1.2 s.
        elementsImagesSequence.Append(engine::Tween::Scale(icon->GetTransform(), 1.2f, elementAnimSpeed))
            .Append(engine::Tween::Scale(icon->GetTransform(), 1.0f, elementAnimSpeed));
    }
    elementsImagesSequence.SetLoops(-1);

    arrowSequence = engine::Tween::NewSequence();
    if (engine::Image* arrows = arrowsImage.Get()) {
        // Beyond-360 angles, so the second half-turn goes on the same way round.
        engine::Transform& t = arrows->GetTransform();
        // Linear easing on both halves holds a steady 60 degrees a second, and 360 looks the same
        // as 0, so neither the joint nor the restart shows.
        arrowSequence
            .Append(engine::Tween::LocalRotate(t, {0, 0, 180}, 3.0f, engine::RotateMode::FastBeyond360)
                        .SetEase(engine::Ease::Linear))
            .Append(engine::Tween::LocalRotate(t, {0, 0, 360}, 3.0f, engine::RotateMode::FastBeyond360)
                        .SetEase(engine::Ease::Linear));
    }
    arrowSequence.SetEase(engine::Ease::Linear).SetLoops(-1);
}

void ElementScheme::OnRemove() {
    arrowSequence.Kill();
    elementsImagesSequence.Kill();
}
