// TargetHealthBar: bar, trail and number of a wall's or a group's health.
#include "enemies/TargetHealthBar.h"

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Shows health on two sliders and a label. The owner fills in the references and calls Begin,
// which sets the values without animation; each Show then replaces the running sequences with new
// ones built from SliderTween, whose getter reads where the slider stands. A missing slider or
// text is skipped.
engine::Tween SliderTween(engine::Slider& bar, float to, float seconds) {
    engine::Slider* b = &bar;
    return engine::Tween::To([b] { return b->Value(); }, [b](float v) { b->SetValue(v); }, to, seconds)
        .SetTarget(bar);
}

}  // namespace

void TargetHealthBar::Begin(float health, const engine::Component& owner) {
    healthSequence_ = engine::Tween::NewSequence();
    afterHealthSequence_ = engine::Tween::NewSequence();
    healthSequence_.SetTarget(owner);
    afterHealthSequence_.SetTarget(owner);
    // The slider receives raw health, such as 100, not a fraction, so its range must match.
    if (healthBar) healthBar->SetValue(health);
    if (afterHealthBar) afterHealthBar->SetValue(health);
    label_ = engine::Format("{0}", health);
    if (healthText) healthText->SetText(label_);
}

void TargetHealthBar::Show(float health, const engine::Component& owner) {
    if (healthBar && !healthBar->GetSceneObject().ActiveSelf()) healthBar->GetSceneObject().SetActive(true);
    afterHealthSequence_.Kill();
    if (afterHealthBar) {
        afterHealthSequence_ = engine::Tween::NewSequence();
        afterHealthSequence_.Append(SliderTween(*afterHealthBar, health, kTrailSeconds)).SetTarget(owner);
    }
    // Without this the old and new sequences would both drive the slider. If a second hit lands
    // with the bar at 90 on its way to 80, the new tween runs from 90.
    healthSequence_.Kill();
    if (healthBar) {
        healthSequence_ = engine::Tween::NewSequence();
        healthSequence_.Append(SliderTween(*healthBar, health, kBarSeconds)).SetTarget(owner);
    }
    label_ = engine::Format("{0}", health);
    if (healthText) healthText->SetText(label_);
}

void TargetHealthBar::Hide() {
    if (healthBar) healthBar->GetSceneObject().SetActive(false);
}
