// Tutorial_TapToPlay: a ping-pong scale of the hand and a delayed ping-pong flash of the circle.
#include "tutorial/Tutorial_TapToPlay.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "routines/CoroutineTweens.h"

namespace Vendrel::UI {

// Play hides the circle and starts a repeat that calls TapOnce. Each round starts two independent
// animations, one on the hand and one on the circle, which are matched only through their shares
// of moveTime; either image may be unset and the other still plays.
void Tutorial_TapToPlay::RegisterType(engine::TypeRegistry& r) {
    r.Component<Tutorial_TapToPlay, TutorialItem>("Tutorial_TapToPlay")
        .Field("hand", &Tutorial_TapToPlay::hand)
        .Field("circle", &Tutorial_TapToPlay::circle)
        .Field("moveTime", &Tutorial_TapToPlay::moveTime)
        .Field("interval", &Tutorial_TapToPlay::interval)
        .Field("elementCircle", &Tutorial_TapToPlay::elementCircle)
        .Validate([](const Tutorial_TapToPlay& c, engine::FieldErrors& e) {
            if (!(c.moveTime >= 0.0f)) e.Add("moveTime", "must not be negative");
            if (!(c.interval >= 0.0f)) e.Add("interval", "must not be negative");
            if (!(2 * c.moveTime + c.interval > 0.0f))
                e.Add("interval", "moveTime and interval are both 0, so the hint would repeat every frame");
        });
}

void Tutorial_TapToPlay::Play() {
    TutorialItem::Play();
    // The flash rises from and returns to alpha 0, so the circle has to start invisible; this also
    // sets its colour to white.
    if (engine::Image* c = circle.Get()) c->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // There and back takes twice moveTime, then the pause follows: 2 * 0.4 + 0.6 = 1.4 s with the
    // defaults.
    CoroutineTemplate::RepeatCoroutine(this, 2.0f * moveTime + interval, [this](int) { TapOnce(); });
}

void Tutorial_TapToPlay::TapOnce() {
    const engine::AnimationCurve ease = CoroutineTemplate::EaseInOutCurve();
    if (engine::RectTransform* h = hand.Get())
        CoroutineTweens::ScaleTo(
            this, &h->GetTransform(), engine::Vec3(0.9f), moveTime, CoroutineTweens::Axis::ALL, {},
            std::make_shared<CoroutineTemplate::Settings>(false, 0.0f, true, false, 0.0f, &ease));
    // The delay and the rise add up to moveTime, so the circle peaks when the hand is at its
    // smallest: 0.26 + 0.14 = 0.4 s with the defaults.
    if (engine::Image* c = circle.Get())
        CoroutineTweens::ChangeAlpha(
            this, 0.35f * moveTime, c, 1.0f, {},
            std::make_shared<CoroutineTemplate::Settings>(false, 0.65f * moveTime, true, false, 0.0f, &ease));
}

}  // namespace Vendrel::UI
