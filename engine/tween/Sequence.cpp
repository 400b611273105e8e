// Sequence: building timelines on the tween module of the current world.
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Passes each timeline step to the current TweenManager under the sequence's id. The Sequence
// object stores no steps itself, and without a manager a step is dropped silently while chaining
// still works.
void Place(TweenId sequence, const Tween& tween, SequencePlacement placement, double at) {
    if (TweenManager* m = TweenManager::Current()) m->AddToSequence(sequence, tween.Id(), placement, at);
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    Place(id_, tween, SequencePlacement::Append, 0.0);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Place(id_, tween, SequencePlacement::Join, 0.0);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(id_, tween, SequencePlacement::Insert, atSeconds);
    return *this;
}

// Adds a stretch of time rather than a tween, so it bypasses Place.
Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = TweenManager::Current()) m->AppendInterval(id_, seconds);
    return *this;
}

}  // namespace engine
