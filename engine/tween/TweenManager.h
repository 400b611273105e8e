// TweenManager: the tweens of one world. It keeps every tween and sequence record in a pool
// that grows in chunks and is reused (records never move, so callbacks may make and kill
// tweens freely), and advances the running ones in the tween phase. A running frame allocates
// nothing. The Tween and Sequence handles are its public face; game code rarely needs it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// Where AddToSequence puts a tween: at the end, at the start of the last appended one, or at a time.
enum class SequencePlacement { Append, Join, Insert };

class TweenManager : public WorldModule {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    // The module of the current world (made on first use); nullptr without a world or while it
    // is being torn down.
    static TweenManager* Current();

    void OnTweens() override;
    void OnWorldTeardown() override;
    // Advances every running tween by these deltas (the tween phase with the world's clock).
    void Advance(double scaledDelta, double unscaledDelta);

    // A new tween with this driver (its target is watched from `bound`, when given), or a new
    // empty sequence; both wait for their first update.
    TweenId Create(TweenDriver driver, float duration, const void* targetKey = nullptr,
                   std::shared_ptr<const Liveness> bound = nullptr);
    TweenId CreateSequence();
    // The live record a handle names, or nullptr.
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;

    void Kill(TweenId id, bool complete);
    int KillTarget(const void* targetKey, bool complete);
    int KillAll(bool complete);
    // Places `tween` on `sequence`'s timeline (`at` is used by Insert). False, and the tween
    // left running on its own, when the sequence has started or is gone, or the tween has
    // started or already belongs to a sequence.
    bool AddToSequence(TweenId sequence, TweenId tween, SequencePlacement placement, double at = 0.0);
    void AppendInterval(TweenId sequence, double seconds);

    // Running tweens and sequences, not counting those inside sequences.
    int RunningCount() const;
    // Records in the pool, in use or free (benchmarks watch that it stops growing).
    size_t PoolSize() const { return chunks_.size() * kChunk; }

private:
    static constexpr uint32_t kChunk = 256;

    TweenRecord& At(uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }
    uint32_t Allocate();
    void Free(uint32_t slot);
    void MarkDead(TweenRecord& r);

    // Moves a tween or sequence to `time` on its own timeline (after its delay). False when it
    // stopped because its target is gone.
    bool Render(TweenRecord& r, double time);
    bool StepInsideLoop(TweenRecord& r, double time);
    void ApplyProgress(TweenRecord& r, float progress);
    void MoveSequence(TweenRecord& seq, double time);
    void Rewind(TweenRecord& seq);
    void RenderAtStart(TweenRecord& r);
    void Complete(TweenRecord& r);
    void Finish(TweenRecord& r);

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // standalone records, in creation order
    bool listChanged_ = false;       // a record died or joined a sequence: running_ needs a sweep
};

}  // namespace engine
