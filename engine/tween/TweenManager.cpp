// TweenManager: the record pool, the tween phase, timelines of tweens and sequences, kills.
// Lists are never changed under a walk: tweens made during the phase are appended and first
// move in the next phase; killed records are only marked, and freed after the walk.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {

// A tween this close to its end has reached it: 60 frames of 1/60 s finish a 1 s tween in the
// 60th frame although their sum falls short of 1 by a rounding error.
constexpr double kEndSnap = 1e-6;

// Generations come from one counter for the whole process, so that a handle kept from an
// earlier world never names a record of a later one.
uint32_t NextGeneration() {
    static uint32_t generation = 0;
    if (++generation == 0) ++generation;
    return generation;
}

// Calls `f` with the record's driver (records of sequences have none).
template <class F>
void WithDriver(TweenDriver& driver, F&& f) {
    std::visit(
        [&f](auto& d) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(d)>, std::monostate>) f(d);
        },
        driver);
}

// The loop that `time` falls in: floor(time / duration). Most frames stay in the loop they were
// in, which is told without a division whenever `time` is clearly inside it.
int LoopAt(double time, double duration, int current) {
    if (current >= 0 && current < (1 << 20)) {
        const double start = current * duration;
        const double margin = duration * 1e-9;
        if (time > start + margin && time < start + duration - margin) return current;
    }
    return static_cast<int>(std::floor(time / duration));
}

float Eased(const TweenRecord& r, float progress) {
    return r.useCurve ? Evaluate(r.curve, progress) : Evaluate(r.ease, progress, r.overshoot, r.period);
}

}  // namespace

TweenManager::TweenManager(World& world) : WorldModule(world) {}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    World* world = World::Current();
    if (!world || world->IsTearingDown()) return nullptr;
    return &world->GetModule<TweenManager>();
}

// ---------------------------------------------------------------------------------------------
// The pool.

uint32_t TweenManager::Allocate() {
    if (free_.empty()) {
        const uint32_t base = static_cast<uint32_t>(chunks_.size()) * kChunk;
        chunks_.push_back(std::make_unique<TweenRecord[]>(kChunk));
        // Room for every slot, so that freeing never allocates.
        free_.reserve(PoolSize());
        for (uint32_t i = kChunk; i-- > 0;) free_.push_back(base + i);
    }
    const uint32_t slot = free_.back();
    free_.pop_back();
    TweenRecord& r = At(slot);
    r.generation = NextGeneration();
    r.state = TweenRecord::State::Alive;
    return slot;
}

void TweenManager::Free(uint32_t slot) {
    TweenRecord& r = At(slot);
    for (const SequenceItem& item : r.items) Free(item.slot);
    const uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    free_.push_back(slot);
}

void TweenManager::MarkDead(TweenRecord& r) {
    if (r.state != TweenRecord::State::Alive) return;
    r.state = TweenRecord::State::Dead;
    listChanged_ = true;
    for (const SequenceItem& item : r.items) MarkDead(At(item.slot));
}

TweenRecord* TweenManager::Find(TweenId id) {
    if (id.generation == 0 || id.slot >= PoolSize()) return nullptr;
    TweenRecord& r = At(id.slot);
    return r.generation == id.generation && r.state == TweenRecord::State::Alive ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

TweenId TweenManager::Create(TweenDriver driver, float duration, const void* targetKey,
                             std::shared_ptr<const Liveness> bound) {
    const uint32_t slot = Allocate();
    TweenRecord& r = At(slot);
    r.driver = std::move(driver);
    r.duration = duration > 0.0f ? duration : 0.0;  // also NaN
    r.targetKey = targetKey;
    r.WatchTarget(bound);
    r.WatchBound(std::move(bound));
    running_.push_back(slot);
    return {slot, r.generation};
}

TweenId TweenManager::CreateSequence() {
    const uint32_t slot = Allocate();
    TweenRecord& r = At(slot);
    r.isSequence = true;
    r.ease = Ease::Linear;
    running_.push_back(slot);
    return {slot, r.generation};
}

int TweenManager::RunningCount() const {
    int n = 0;
    for (uint32_t slot : running_) {
        const TweenRecord& r = At(slot);
        n += r.state == TweenRecord::State::Alive && r.parent == kNoSlot ? 1 : 0;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// The tween phase.

void TweenManager::OnTweens() {
    Advance(world_.Clock().delta, world_.Clock().unscaledDelta);
}

void TweenManager::Advance(double scaledDelta, double unscaledDelta) {
    const size_t count = running_.size();  // tweens made by callbacks wait for the next phase
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(running_[i]);
        if (r.state != TweenRecord::State::Alive || r.parent != kNoSlot) continue;
        double dt = r.unscaled ? unscaledDelta : scaledDelta;
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += dt;
            if (r.delayElapsed < r.delay) {
                if (r.TargetGone()) MarkDead(r);
                continue;
            }
            dt = r.delayElapsed - r.delay;
        }
        const double time = r.elapsed + dt;
        if (!StepInsideLoop(r, time)) Render(r, time);
    }
    if (!listChanged_) return;
    listChanged_ = false;
    std::erase_if(running_, [this](uint32_t slot) {
        TweenRecord& r = At(slot);
        if (r.state == TweenRecord::State::Free) return true;  // freed with its sequence just now
        if (r.parent != kNoSlot) return true;                  // its sequence plays it
        if (r.state == TweenRecord::State::Dead) {
            Free(slot);
            return true;
        }
        return false;
    });
}

void TweenManager::OnWorldTeardown() {
    // Nothing may write into objects that are about to go.
    for (uint32_t slot : running_) MarkDead(At(slot));
}

// ---------------------------------------------------------------------------------------------
// Timelines.

// What Render does in most frames of most tweens, without its other cases: a started tween
// whose target is there moves on inside the loop it was in, short of its end. False, with
// nothing done, for anything else.
inline bool TweenManager::StepInsideLoop(TweenRecord& r, double time) {
    if (!r.started || r.isSequence || !(r.duration > 0.0) || r.TargetGone()) return false;
    const double full = r.FullLength();
    if (!(time >= 0.0 && time <= full) || full - time < kEndSnap) return false;
    const int loop = r.completedLoops;
    if (loop < 0 || loop >= (1 << 20)) return false;
    const double start = loop * r.duration;
    const double margin = r.duration * 1e-9;
    if (!(time > start + margin && time < start + r.duration - margin)) return false;
    float progress = static_cast<float>((time - loop * r.duration) / r.duration);
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
    const float eased = Eased(r, progress);
    WithDriver(r.driver, [eased](auto& d) { d.Apply(eased); });
    if (r.state != TweenRecord::State::Alive) return true;
    r.elapsed = time;
    r.complete = false;
    return true;
}

bool TweenManager::Render(TweenRecord& r, double time) {
    if (r.TargetGone()) {
        MarkDead(r);
        return false;
    }
    if (!r.started) {
        r.started = true;
        WithDriver(r.driver, [](auto& d) { d.Begin(); });
    }
    if (r.duration <= 0.0) {
        ApplyProgress(r, 1.0f);
        if (r.state == TweenRecord::State::Alive && !r.complete) Finish(r);
        return true;
    }
    const double full = r.FullLength();
    time = std::clamp(time, 0.0, full);
    if (full - time < kEndSnap) time = full;
    int loop;
    double pos;
    if (time >= full) {
        loop = r.loops - 1;
        pos = r.duration;
    } else {
        loop = LoopAt(time, r.duration, r.completedLoops);
        pos = time - loop * r.duration;
    }
    const bool yoyo = r.loopType == LoopType::Yoyo;
    // Loops finished since the last render: each one ends where it should, so that incremental
    // drivers and the tweens of a sequence see every loop's end.
    while (r.completedLoops < loop) {
        ApplyProgress(r, yoyo && r.completedLoops % 2 == 1 ? 0.0f : 1.0f);
        if (r.state != TweenRecord::State::Alive) return false;
        if (r.isSequence && !yoyo) Rewind(r);
        if (!r.isSequence && r.loopType == LoopType::Incremental)
            WithDriver(r.driver, [](auto& d) { d.ShiftLoop(+1); });
        ++r.completedLoops;
    }
    // Loops undone: an enclosing sequence is playing backwards.
    while (r.completedLoops > loop) {
        --r.completedLoops;
        if (r.isSequence && !yoyo) MoveSequence(r, r.duration);
        if (!r.isSequence && r.loopType == LoopType::Incremental)
            WithDriver(r.driver, [](auto& d) { d.ShiftLoop(-1); });
    }
    float progress = static_cast<float>(pos / r.duration);
    if (yoyo && loop % 2 == 1) progress = 1.0f - progress;
    ApplyProgress(r, progress);
    if (r.state != TweenRecord::State::Alive) return false;
    r.elapsed = time;
    if (time < full)
        r.complete = false;
    else if (!r.complete)
        Finish(r);
    return true;
}

void TweenManager::ApplyProgress(TweenRecord& r, float progress) {
    const float eased = Eased(r, progress);
    if (r.isSequence) {
        MoveSequence(r, std::clamp(r.duration * static_cast<double>(eased), 0.0, r.duration));
        return;
    }
    WithDriver(r.driver, [eased](auto& d) { d.Apply(eased); });
}

void TweenManager::MoveSequence(TweenRecord& seq, double time) {
    const double from = seq.sequenceTime;
    seq.sequenceTime = time;
    // Items are sorted by start: forwards they play earliest first, backwards latest first, so
    // that of two tweens on one value the one that is later on the timeline writes last.
    if (time >= from) {
        for (size_t i = 0; i < seq.items.size(); ++i) {
            SequenceItem& item = seq.items[i];
            if (item.at > time) break;
            TweenRecord& child = At(item.slot);
            if (child.state != TweenRecord::State::Alive) continue;
            const double local = std::min(time - item.at, item.length);
            if (item.entered && local == child.elapsed && child.started) continue;
            item.entered = true;
            Render(child, local);
            if (seq.state != TweenRecord::State::Alive) return;  // a callback killed the sequence
        }
    } else {
        for (size_t i = seq.items.size(); i-- > 0;) {
            SequenceItem& item = seq.items[i];
            if (!item.entered) continue;
            TweenRecord& child = At(item.slot);
            if (child.state != TweenRecord::State::Alive) continue;
            if (time < item.at) {
                item.entered = false;
                RenderAtStart(child);
            } else {
                const double local = std::min(time - item.at, item.length);
                if (local != child.elapsed) Render(child, local);
            }
            if (seq.state != TweenRecord::State::Alive) return;
        }
    }
}

void TweenManager::RenderAtStart(TweenRecord& r) {
    if (r.duration > 0.0) {
        Render(r, 0.0);
        return;
    }
    // A tween of length 0 is at its end whenever it has been reached; before it, at its start.
    if (r.started) ApplyProgress(r, 0.0f);
    r.complete = false;
}

void TweenManager::Rewind(TweenRecord& seq) {
    MoveSequence(seq, 0.0);
    for (SequenceItem& item : seq.items) item.entered = false;
}

void TweenManager::Finish(TweenRecord& r) {
    r.complete = true;
    if (r.parent == kNoSlot) MarkDead(r);
    // The record stays in place until after the phase, so the callback may be called from it
    // even if it kills or makes tweens.
    if (r.onComplete) r.onComplete();
}

void TweenManager::Complete(TweenRecord& r) {
    r.delayElapsed = std::max(r.delayElapsed, r.delay);
    if (r.loops >= 0) {
        Render(r, r.FullLength());  // finishes and calls OnComplete
        return;
    }
    // Endless: the loop that is playing runs to its end.
    if (!Render(r, r.elapsed)) return;
    ApplyProgress(r, r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1 ? 0.0f : 1.0f);
    if (r.state == TweenRecord::State::Alive) Finish(r);
}

// ---------------------------------------------------------------------------------------------
// Kills and sequences.

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* r = Find(id);
    if (!r) return;
    if (complete && r->parent == kNoSlot) Complete(*r);
    MarkDead(*r);  // inside a sequence it just stops writing; the sequence plays on
}

int TweenManager::KillTarget(const void* targetKey, bool complete) {
    if (!targetKey) return 0;
    int killed = 0;
    const size_t pool = PoolSize();
    const uint32_t newest = NextGeneration();  // tweens made by OnComplete callbacks survive
    for (uint32_t slot = 0; slot < pool; ++slot) {
        TweenRecord& r = At(slot);
        if (r.state != TweenRecord::State::Alive || r.targetKey != targetKey || r.generation > newest)
            continue;
        if (complete && r.parent == kNoSlot) Complete(r);
        MarkDead(r);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t count = running_.size();
    const uint32_t newest = NextGeneration();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(running_[i]);
        if (r.state != TweenRecord::State::Alive || r.parent != kNoSlot || r.generation > newest) continue;
        if (complete) Complete(r);
        MarkDead(r);
        ++killed;
    }
    return killed;
}

bool TweenManager::AddToSequence(TweenId sequence, TweenId tween, SequencePlacement placement, double at) {
    TweenRecord* seq = Find(sequence);
    TweenRecord* t = Find(tween);
    if (!seq || !t || !seq->isSequence || seq->started || t == seq || t->parent != kNoSlot || t->started)
        return false;
    for (uint32_t p = seq->parent; p != kNoSlot; p = At(p).parent) {
        if (&At(p) == t) return false;  // the sequence is already inside that tween
    }
    double start = placement == SequencePlacement::Append ? seq->duration
                   : placement == SequencePlacement::Join ? seq->lastAppendAt
                                                          : std::max(0.0, at);
    if (placement == SequencePlacement::Append) seq->lastAppendAt = start;
    if (t->loops < 0) t->loops = 1;
    start += t->delay;
    t->delay = t->delayElapsed = 0.0;
    t->parent = sequence.slot;
    listChanged_ = true;  // the sequence plays it from now on
    const SequenceItem item{tween.slot, start, t->FullLength(), false};
    auto pos = std::upper_bound(seq->items.begin(), seq->items.end(), start,
                                [](double s, const SequenceItem& i) { return s < i.at; });
    seq->items.insert(pos, item);
    seq->duration = std::max(seq->duration, start + item.length);
    return true;
}

void TweenManager::AppendInterval(TweenId sequence, double seconds) {
    TweenRecord* seq = Find(sequence);
    if (!seq || !seq->isSequence || seq->started || !(seconds > 0.0)) return;
    seq->duration += seconds;
}

}  // namespace engine
