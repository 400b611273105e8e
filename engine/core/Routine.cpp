// Routine: the coroutine promise and the awaiters. They only record what a routine waits for;
// the scheduler decides when it resumes.
#include "engine/core/Routine.h"

#include "engine/core/RoutineState.h"
#include "engine/core/World.h"

namespace engine {

namespace {
RoutineState& StateOf(std::coroutine_handle<> h) {
    return *std::coroutine_handle<Routine::promise_type>::from_address(h.address()).promise().state;
}
void BeginWait(RoutineState& s, WaitKind kind) {
    World* world = World::Current();
    s.wait.kind = kind;
    s.wait.beganFrame = world ? world->FrameCount() : 0;
    s.wait.beganTime = world ? world->Clock().seconds : 0.0;
    s.wait.operation.reset();
}
}  // namespace

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<RoutineState>();
    s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
    s->self = s;
    state = s.get();
    return Routine(std::move(s));
}

void Routine::promise_type::unhandled_exception() noexcept {
    state->error = std::current_exception();
}

bool Routine::IsFinished() const {
    return state_ && state_->handle && state_->handle.done();
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    BeginWait(*h.promise().state, WaitKind::NextFrame);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineState& s = *h.promise().state;
    BeginWait(s, WaitKind::Seconds);
    s.wait.seconds = seconds;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && s->scheduled && s->run == run_;
}

bool RoutineHandle::HasEnded() const {
    auto s = state_.lock();
    return !s ? run_ != 0 : s->endedRun == run_;
}

bool RoutineHandle::await_ready() const noexcept {
    auto s = state_.lock();
    if (!s) return true;         // the routine is gone: nothing left to wait for
    return s->endedRun == run_;  // ended by itself: go on at once
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
    RoutineState& waiter = StateOf(h);
    BeginWait(waiter, WaitKind::Routine);
    auto target = state_.lock();
    // A stopped target never ends by itself, so its waiter simply stays waiting.
    if (target && target->scheduled && target->run == run_) {
        target->waiters.push_back({waiter.self, waiter.run, run_});
    }
}

}  // namespace engine
