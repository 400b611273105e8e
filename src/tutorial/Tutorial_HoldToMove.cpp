// Tutorial_HoldToMove: press, slide, release as one routine chain per repetition.
#include "tutorial/Tutorial_HoldToMove.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "routines/CoroutineTweens.h"

namespace Vendrel::UI {

// Play shows the hint and starts a repeat whose every round calls PressSlideRelease, which builds
// a new chain of five timed steps on the hand. The repeat and the chain run side by side, so the
// period worked out in Play has to cover the whole chain. Validation keeps the times in a range
// where that holds.
void Tutorial_HoldToMove::RegisterType(engine::TypeRegistry& r) {
    r.Component<Tutorial_HoldToMove, TutorialItem>("Tutorial_HoldToMove")
        .Field("hand", &Tutorial_HoldToMove::hand)
        .Field("moveTime", &Tutorial_HoldToMove::moveTime)
        .Field("pressTime", &Tutorial_HoldToMove::pressTime)
        .Field("interval", &Tutorial_HoldToMove::interval)
        .Validate([](const Tutorial_HoldToMove& c, engine::FieldErrors& e) {
            // Written as a negated comparison so that NaN is rejected too.
            if (!(c.moveTime >= 0.0f)) e.Add("moveTime", "must not be negative");
            if (!(c.pressTime >= 0.0f)) e.Add("pressTime", "must not be negative");
            if (!(c.interval >= 0.0f)) e.Add("interval", "must not be negative");
            if (!(c.interval + 2 * c.moveTime + 2 * c.pressTime > 0.0f))
                e.Add("interval",
                      "interval, moveTime and pressTime are all 0, so the hint would repeat every frame");
        });
}

void Tutorial_HoldToMove::Play() {
    TutorialItem::Play();
    // The period is the chain's length plus the pause. With the defaults the chain takes 0.2 + 0.5
    // + 1 + 0.5 + 0.2 = 2.4 s and the period is 2.9 s, which leaves 0.5 s of rest.
    const float every = interval + 2.0f * moveTime + 2.0f * pressTime;
    CoroutineTemplate::RepeatCoroutine(this, every, [this](int) { PressSlideRelease(); });
}

void Tutorial_HoldToMove::PressSlideRelease() {
    engine::RectTransform* rect = hand.Get();
    if (!rect) return;
    engine::Ref<engine::RectTransform> ref = rect;
    auto eased = std::make_shared<CoroutineTemplate::Settings>();
    eased->curve = CoroutineTemplate::EaseInOutCurve();
    auto pivotX = [ref](float x) {
        // The hand can be destroyed while a chain still runs, so each step checks the reference
        // again.
        if (ref) ref->pivot = {x, 0.5f};
    };
    // The release starts from 0.8, the scale the press ends on; change both together or the hand
    // jumps.
    auto scale = [ref](engine::Vec3 s) {
        if (ref) ref->GetTransform().SetLocalScale(s);
    };
    auto head = std::make_shared<CoroutineChainItem>(
        this,
        CoroutineTweens::ScaleTo(&rect->GetTransform(), engine::Vec3(0.8f), pressTime,
                                 CoroutineTweens::Axis::ALL),
        false);
    // Linked first and started then, so that even a press of 0 s is followed by the slide.
    head->Then(CoroutineTemplate::LerpCoroutine(this, false, 0.5f * moveTime, 0.5f, 0.0f, pivotX, {}, eased))
        ->Then(CoroutineTemplate::LerpCoroutine(this, false, moveTime, 0.0f, 1.0f, pivotX, {}, eased))
        ->Then(CoroutineTemplate::LerpCoroutine(this, false, 0.5f * moveTime, 1.0f, 0.5f, pivotX, {}, eased))
        ->Then(CoroutineTemplate::LerpCoroutine(this, false, pressTime, engine::Vec3(0.8f),
                                                engine::Vec3(1.0f), scale));
    head->Start();
}

}  // namespace Vendrel::UI
