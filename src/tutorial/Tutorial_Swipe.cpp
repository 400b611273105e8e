// Tutorial_Swipe: two eased interpolations per repetition, chained.
#include "tutorial/Tutorial_Swipe.h"

#include <memory>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "routines/CoroutineTemplate.h"
#include "util/Extensions.h"

namespace Vendrel::UI {

void Tutorial_Swipe::RegisterType(engine::TypeRegistry& r) {
    r.Component<Tutorial_Swipe, TutorialItem>("Tutorial_Swipe")
        .Field("hand", &Tutorial_Swipe::hand)
        .Field("moveTime", &Tutorial_Swipe::moveTime)
        .Validate([](const Tutorial_Swipe& c, engine::FieldErrors& e) {
            // The negated test rejects NaN as well as zero and negative times.
            if (!(c.moveTime > 0.0f)) e.Add("moveTime", "must be above 0 (it is also the repeat interval)");
        });
}

void Tutorial_Swipe::Play() {
    TutorialItem::Play();
    // Finish hides the hand separately from the item, so a replay has to switch it on again.
    if (hand) Extensions::SetActive(hand->GetSceneObject());
    // The interval equals the length of both halves together, so one swipe ends as the next is
    // due.
    CoroutineTemplate::RepeatCoroutine(this, moveTime, [this](int) { SwipeOnce(); });
}

void Tutorial_Swipe::Finish() {
    TutorialItem::Finish();
    if (hand) Extensions::SetInactive(hand->GetSceneObject());
}

void Tutorial_Swipe::SwipeOnce() {
    if (!hand) return;
    engine::Ref<engine::Image> ref = hand;
    auto eased = std::make_shared<CoroutineTemplate::Settings>();
    // Both halves share these settings and thus the same easing.
    eased->curve = CoroutineTemplate::EaseInOutCurve();
    auto head = CoroutineTemplate::LerpCoroutine(
        this, false, 0.5f * moveTime, 1.0f, 0.0f,
        [ref](float p) {
            // The hand may disappear while the animation runs, so each step checks it again.
            if (!ref) return;
            // At p = 1 the pivot is centred and the hand opaque; at p = 0 the pivot is at the left
            // edge and the hand invisible.
            if (engine::RectTransform* rect = ref->Rect()) rect->pivot = {0.5f * p, 0.5f};
            ref->SetAlpha(p);
        },
        {}, eased);
    head->Then(CoroutineTemplate::LerpCoroutine(
        this, false, 0.5f * moveTime, 0.0f, 1.0f,
        [ref](float p) {
            if (!ref) return;
            // The other side: centred and opaque at p = 0, right edge and invisible at p = 1.
            if (engine::RectTransform* rect = ref->Rect()) rect->pivot = {0.5f + 0.5f * p, 0.5f};
            ref->SetAlpha(1.0f - p);
        },
        {}, eased));
    // Only the first half is started here; the second is chained to it.
    head->Start();
}

}  // namespace Vendrel::UI
