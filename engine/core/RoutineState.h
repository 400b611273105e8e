// RoutineState: the scheduler's bookkeeping of one routine: its coroutine, owner, runs, what it
// waits for and who waits for it. Internal to engine/core (the awaiters fill the wait in, the
// scheduler reads it); game code only sees Routine and RoutineHandle.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, Routine, Operation };

// What a routine is waiting for. Filled in by the awaiters below, read by the scheduler.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    uint64_t beganFrame = 0;
    double beganTime = 0.0;
    double seconds = 0.0;
    std::shared_ptr<AsyncOperationState> operation;
};

struct RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;  // set while scheduled
    uint64_t run = 0;            // id of the current (or last) run
    uint64_t endedRun = 0;       // id of the run that ended by itself, if any
    bool scheduled = false;
    RoutineWait wait;
    std::exception_ptr error;
    std::weak_ptr<RoutineState> self;
    // Routines waiting for a run of this one.
    struct Waiter {
        std::weak_ptr<RoutineState> state;
        uint64_t waiterRun;  // the waiter's run that began the wait
        uint64_t targetRun;  // the run of this routine it waits for
    };
    std::vector<Waiter> waiters;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
};

}  // namespace engine
