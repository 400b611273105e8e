// TargetHealth: the bars, the number and the moment of the fall.
#include "enemies/TargetHealth.h"

#include "engine/core/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Keeps a target's health and drives its display. TakeDamage subtracts first, then replaces the
// tweens of both bars, writes the label and calls Fall last, so a subclass's Fall finds the new
// health and label in place. Start has to run before the first hit, since it sets the bars and the
// label to the starting health.
engine::Tween SliderTween(engine::Slider& bar, float to, float seconds) {
    engine::Slider* b = &bar;
    return engine::Tween::To([b] { return b->Value(); }, [b](float v) { b->SetValue(v); }, to, seconds)
        .SetTarget(bar);
}

}  // namespace

void TargetHealth::Start() {
    healthSequence = engine::Tween::NewSequence();
    afterHealthSequence = engine::Tween::NewSequence();
    healthSequence.SetTarget(*this);
    afterHealthSequence.SetTarget(*this);
    if (healthBar) healthBar->SetValue(healthAmount);
    if (afterHealthBar) afterHealthBar->SetValue(healthAmount);
    label_ = engine::Format("{0}", healthAmount);
    if (healthText) healthText->SetText(label_);
}

void TargetHealth::TakeDamage(float damage) {
    // The value is not clamped at zero: three hits of 35 leave 65, 30 and then -5, and the label
    // shows the -5.
    healthAmount -= damage;
    // A fallen target's bar stays hidden.
    if (healthBar && !fallen_ && !healthBar->GetSceneObject().ActiveSelf())
        healthBar->GetSceneObject().SetActive(true);
    // The old sequence has to end first, or two tweens would write different values to the same
    // slider.
    afterHealthSequence.Kill();
    if (afterHealthBar) {
        afterHealthSequence = engine::Tween::NewSequence();
        afterHealthSequence.Append(SliderTween(*afterHealthBar, healthAmount, kTrailSeconds))
            .SetTarget(*this);
    }
    healthSequence.Kill();
    if (healthBar) {
        healthSequence = engine::Tween::NewSequence();
        healthSequence.Append(SliderTween(*healthBar, healthAmount, kBarSeconds)).SetTarget(*this);
    }
    label_ = engine::Format("{0}", healthAmount);
    if (healthText) healthText->SetText(label_);
    // A target falls once, even when a second hit lands in the frame of its fall.
    if (healthAmount > 0.0f || fallen_) return;
    // Set before the call, so that a hit dealt from inside Fall cannot start a second fall.
    fallen_ = true;
    Fall();
}

void TargetHealth::HideBar() {
    if (healthBar) healthBar->GetSceneObject().SetActive(false);
}
