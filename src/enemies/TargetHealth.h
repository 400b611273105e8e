// TargetHealth: what the health of every target shares: 100 health at the start, the bar (a
// slider on a world-space canvas that faces the camera by itself, hidden until the first hit),
// an optional slower trailing bar and the number shown with them. A hit subtracts its damage,
// animates the bar to the new value in 0.2 s and the trail in 1 s, each from where it stands
// (a new hit replaces the running animations), and writes the number at once ("100", "62.5",
// "-15"). The first time the health is at 0 or below, the target falls (Fall, the one thing
// each kind of target does its own way); later hits still move the bars but neither show them
// again nor fall once more.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class TargetHealth : public engine::Component {
public:
    static constexpr float kBarSeconds = 0.2f;
    static constexpr float kTrailSeconds = 1.0f;

    void Start() override;
    void TakeDamage(float damage);

    float HealthAmount() const { return healthAmount; }
    const std::string& HealthText() const { return label_; }
    engine::Slider* HealthBar() const { return healthBar.Get(); }
    engine::Slider* AfterHealthBar() const { return afterHealthBar.Get(); }
    // Hides the bar (with its trail and number).
    void HideBar();

protected:
    // Registers a health type with the fields every one of them has.
    template <class T>
    static engine::TypeBuilder<T, engine::Component> RegisterHealth(engine::TypeRegistry& r,
                                                                    const std::string& name) {
        return r.Component<T>(name)
            .Field("healthText", &TargetHealth::healthText)
            .Field("healthBar", &TargetHealth::healthBar)
            .Field("afterHealthBar", &TargetHealth::afterHealthBar);
    }

    // The health has run out, for the first time.
    virtual void Fall() = 0;

private:
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Slider> healthBar;
    engine::Ref<engine::Slider> afterHealthBar;
    float healthAmount = 100.0f;
    engine::Sequence healthSequence;
    engine::Sequence afterHealthSequence;
    std::string label_;
    bool fallen_ = false;
};
