// Routine: a frame routine written as a C++20 coroutine.
//
//   engine::Routine Blink(Light* l) { for (;;) { l->Toggle(); co_await engine::WaitSeconds(0.5f); } }
//   auto h = component->StartRoutine(Blink(light));
//
// Contract:
// - A Routine value is a shared reference to one coroutine frame; the frame lives while any
//   Routine value or the scheduler holds it. Building a Routine runs nothing.
// - Component::StartRoutine runs the first step inside the call, up to the first wait.
// - Waits: NextFrame(); WaitSeconds(t) in scaled time; a RoutineHandle (until that run has ended
//   by itself); an AsyncOperation (a scene load or unload, a web request). A wait is never
//   satisfied in the frame in which it began, except waiting on a routine that has already ended,
//   which continues at once.
// - A stopped routine can be started again, under the same or another owner: it continues at
//   once from where it stopped; its pending wait is dropped.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;  // the scheduler's bookkeeping of one routine (RoutineState.h, internal)

// Identifies one run of a routine; stopping or awaiting an old handle does not touch a later run.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::weak_ptr<RoutineState> state, uint64_t run) : state_(std::move(state)), run_(run) {}
    // True while this run is scheduled (started and neither ended nor stopped).
    bool IsRunning() const;
    // True once this run has ended by itself (stopped runs never count as ended).
    bool HasEnded() const;
    bool IsEmpty() const { return run_ == 0; }
    explicit operator bool() const { return run_ != 0; }

    uint64_t Run() const { return run_; }

    // co_await handle: resume right after this run ends by itself.
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }
    std::weak_ptr<RoutineState> state_;
    uint64_t run_ = 0;
};

class Routine {
public:
    struct promise_type;
    Routine() = default;
    bool IsValid() const { return state_ != nullptr; }
    // The coroutine has run to its end (its final step).
    bool IsFinished() const;

    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

private:
    friend class RoutineScheduler;
    explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    std::shared_ptr<RoutineState> state_;
};

// co_await NextFrame(): resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitSeconds(t): resume in the first routine phase in which at least t seconds of
// scaled time have passed since the wait began (t <= 0: the next frame).
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
