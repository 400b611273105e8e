// Sequence: a timeline of tweens that plays as one tween.
//
//   Sequence s = Tween::NewSequence();
//   s.Append(Tween::Scale(icon, 1.2f, 0.3f)).Append(Tween::Scale(icon, 1.0f, 0.3f)).SetLoops(-1);
//
// Contract:
// - Append places a tween at the current end of the timeline, Join at the start of the last
//   appended one, Insert at a time; a tween's delay moves it later by that much. Endless loops
//   of a tween inside a sequence count as one loop.
// - A sequence is built before it plays: it starts in the first tween phase after it was made,
//   and from then on (or once killed) adding to it does nothing, and the tween offered stays
//   running on its own. So "kill the sequence, append to it" leaves the new tween playing by itself.
// - Each tween reads its start value when the timeline first reaches it. Restart loops rewind
//   the timeline: the tweens write their start values, latest first, and play again (incremental
//   loops of a sequence do the same).
// - Options and Kill work as for a tween; the default ease of a sequence is linear (the ease
//   reshapes the whole timeline). Killing a sequence kills the tweens in it; killing a tween
//   inside a sequence only stops it writing, and the sequence plays on.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);

    // The tween options, returning the sequence for chaining.
    Sequence& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence& SetEase(const AnimationCurve& curve) {
        Tween::SetEase(curve);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetTarget(const Transform& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetTarget(const Object& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
};

}  // namespace engine
