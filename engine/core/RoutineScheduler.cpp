// RoutineScheduler: start, stop and the routine phase.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Runs coroutines as numbered runs. Start gives a routine a fresh number, queues an entry and
// resumes it up to its first wait; RunPhase later resumes the entries whose wait is due. Resume
// passes a completed coroutine to Finish, which unschedules it and resumes its waiters. Stop and
// StopAll only mark a routine as unscheduled, and RunPhase erases such stale entries after its
// loop.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.IsValid()) {
        Log::Error("StartRoutine: the routine is empty (was it moved from?)", &owner);
        return {};
    }
    if (world_.IsTearingDown()) return {};
    if (!owner.GetSceneObject().ActiveInHierarchy()) {
        Log::Error("StartRoutine: the object is inactive, so the routine was not started; activate it first",
                   &owner);
        return {};
    }
    std::shared_ptr<RoutineState> state = routine.State();
    if (state->scheduled) {
        Log::Error("StartRoutine: this routine is already running; stop it before starting it again", &owner);
        return {};
    }
    // Numbers begin at 1, so 0 can mean "no run", and a restart gets a new one, which makes
    // handles to earlier runs stop matching.
    const uint64_t run = nextRun_++;
    state->run = run;
    state->wait = RoutineWait{};
    if (state->handle.done()) {
        // Nothing is left to run: the new run has ended as soon as it began.
        state->endedRun = run;
        return RoutineHandle(state, run);
    }
    state->owner = &owner;
    state->scheduled = true;
    ++owner.routineCount_;
    // Queued before the first step runs, so a routine started from inside that step comes later in
    // the order.
    entries_.push_back({state, run});
    Resume(state);  // the first step runs inside the start call
    return RoutineHandle(state, run);
}

void RoutineScheduler::Unschedule(RoutineState& s) {
    if (!s.scheduled) return;
    s.scheduled = false;
    s.wait = RoutineWait{};
    if (s.owner) --s.owner->routineCount_;
    s.owner = nullptr;
    dirty_ = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto s = handle.State();
    if (s && s->scheduled && s->run == handle.Run()) Unschedule(*s);
}

void RoutineScheduler::StopAll(Component& owner) {
    for (auto& e : entries_) {
        RoutineState& s = *e.state;
        if (s.scheduled && s.run == e.run && s.owner == &owner) Unschedule(s);
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) Unschedule(*e.state);
    entries_.clear();
}

size_t RoutineScheduler::ScheduledCount() const {
    size_t n = 0;
    // A routine stopped and restarted before the next phase has two entries; only the one with the
    // current run counts.
    for (const auto& e : entries_) n += (e.state->scheduled && e.state->run == e.run) ? 1 : 0;
    return n;
}

bool RoutineScheduler::IsDue(const RoutineState& s) const {
    const RoutineWait& w = s.wait;
    const uint64_t frame = world_.FrameCount();
    switch (w.kind) {
        case WaitKind::NextFrame:
            return frame > w.beganFrame;
        // A 0.5 second wait begun at time 10.0 in frame 100 is due from frame 101 on, once the
        // clock reaches 10.5.
        case WaitKind::Seconds:
            // A tiny tolerance keeps sums of frame deltas such as 30 x 1/60 from missing by a frame.
            return frame > w.beganFrame && world_.Clock().seconds - w.beganTime >= w.seconds - 1e-7;
        case WaitKind::Operation:
            return frame > w.beganFrame && w.operation && w.operation->done;
        case WaitKind::Routine:
            return false;  // resumed by the routine it waits for
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    // The old wait must be cleared before resuming, because the coroutine records its next wait
    // during the resume call.
    s.wait.kind = WaitKind::None;
    s.wait.operation.reset();
    s.handle.resume();
    if (s.handle.done()) Finish(keep);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    // Read before Unschedule resets both fields. The flag is already false if the routine was
    // stopped during its last step, and then its waiters are not resumed.
    const bool endedByItself = s.scheduled;
    Component* owner = s.owner;
    if (s.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(s.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        s.error = nullptr;
        Log::Error("a routine of " + (owner ? owner->Describe() : std::string("a removed owner")) +
                   " ended with an exception: " + what);
    }
    Unschedule(s);
    if (!endedByItself) return;
    s.endedRun = s.run;
    // Waiters resume right away, in the order in which they began to wait.
    std::vector<RoutineState::Waiter> waiters;
    // The loop walks a local list, since resumed waiters run code of their own.
    waiters.swap(s.waiters);
    for (auto& w : waiters) {
        auto ws = w.state.lock();
        // A waiter may have been destroyed, stopped or restarted since it registered, and its old
        // wait then no longer applies.
        if (!ws || !ws->scheduled || ws->run != w.waiterRun || ws->wait.kind != WaitKind::Routine) continue;
        // Waiters of an earlier, stopped run stay in the list: a wait for run 2 is not met when
        // run 5 ends.
        if (w.targetRun != s.endedRun) continue;
        Resume(ws);
    }
}

void RoutineScheduler::RunPhase() {
    // Routines started during this phase are not resumed by it: they already ran their first step.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        RoutineState* s = entries_[i].state.get();
        if (!s->scheduled || s->run != entries_[i].run) {
            dirty_ = true;
            continue;
        }
        if (IsDue(*s)) {
            // The copy keeps the state alive and in place, since a resumed routine may start
            // others and make entries_ reallocate.
            std::shared_ptr<RoutineState> keep = entries_[i].state;
            Resume(keep);
        }
    }
    if (dirty_) {
        // The run check is needed too: after a restart the old entry's state is scheduled again,
        // but under a newer run.
        std::erase_if(entries_, [](const Entry& e) { return !e.state->scheduled || e.state->run != e.run; });
        dirty_ = false;
    }
}

}  // namespace engine
