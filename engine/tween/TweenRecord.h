// TweenRecord: the state of one tween or sequence, kept in the TweenManager's pool and reused.
// Handles name a record by slot and generation; a freed record gets a new generation, so an old
// handle finds nothing instead of another tween.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDrivers.h"
#include "engine/tween/TweenModes.h"

namespace engine {

inline constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

// One tween placed in a sequence.
struct SequenceItem {
    uint32_t slot = kNoSlot;  // the child's record; the sequence owns it
    double at = 0.0;          // where it starts on the sequence's timeline
    double length = 0.0;      // its duration times its loops
    bool entered = false;     // the sequence's time has reached it in this loop
};

// The fields that every frame reads come first and fill the first three cache lines of the
// record (records are aligned to them); what only setup, kills and sequences touch follows.
struct alignas(64) TweenRecord {
    enum class State : uint8_t { Free, Alive, Dead };

    // Timing. `elapsed` counts from the end of the delay, over every loop.
    double duration = 0.0;
    double elapsed = 0.0;
    double delay = 0.0;
    double delayElapsed = 0.0;
    int loops = 1;  // -1: endless
    int completedLoops = 0;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    uint32_t parent = kNoSlot;  // the sequence that plays this tween, if any
    State state = State::Free;
    bool isSequence = false;
    bool started = false;   // the start value has been read
    bool complete = false;  // reached its end (a sequence's child may be played again)
    bool unscaled = false;
    bool useCurve = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;

    TweenDriver driver;

    // Target: what Kill(target) matches, and whose removal stops the tween. `bound` is the
    // object that the driver itself writes to (a shortcut's transform); it is watched as well.
    // The raw pointers are the tokens that the shared ones below keep alive.
    const Liveness* targetLive = nullptr;
    const Liveness* boundLive = nullptr;

    // Identity.
    uint32_t generation = 0;

    const void* targetKey = nullptr;
    std::shared_ptr<const Liveness> targetLife;
    std::shared_ptr<const Liveness> boundLife;
    std::function<void()> onComplete;
    AnimationCurve curve;

    // Sequences: the children sorted by start time, the current time on the timeline, and where
    // the last Append or Join placed its tween (Join puts the next one there too).
    std::vector<SequenceItem> items;
    double sequenceTime = 0.0;
    double lastAppendAt = 0.0;

    void WatchTarget(std::shared_ptr<const Liveness> life) {
        targetLive = life.get();
        targetLife = std::move(life);
    }
    void WatchBound(std::shared_ptr<const Liveness> life) {
        boundLive = life.get();
        boundLife = std::move(life);
    }
    double FullLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * static_cast<double>(loops);
    }
    bool TargetGone() const {
        return (targetLive && !targetLive->object) || (boundLive && !boundLive->object);
    }
};

}  // namespace engine
