// TargetHealthBar: the health display a wall or an enemy group shows over itself, on a
// world-space canvas: the bar (a slider, hidden until the first hit), an optional slower
// trailing bar and the number. A hit animates the bar to the new value in 0.2 s and the trail
// in 1 s, each from where it stands; the label shows the new number at once.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Component;
class Slider;
class Text;
}  // namespace engine

class TargetHealthBar {
public:
    static constexpr float kBarSeconds = 0.2f;
    static constexpr float kTrailSeconds = 1.0f;

    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Slider> healthBar;
    engine::Ref<engine::Slider> afterHealthBar;

    // At the first frame: the sequences, the bar at `health`.
    void Begin(float health, const engine::Component& owner);
    // One hit: the bar shown, both bars animated toward `health`, the number written.
    void Show(float health, const engine::Component& owner);
    void Hide();

    const std::string& Label() const { return label_; }

private:
    engine::Sequence healthSequence_;
    engine::Sequence afterHealthSequence_;
    std::string label_;
};
