// AsyncOperation: completion on the main thread.
#include "engine/core/AsyncOperation.h"

#include "engine/core/Routine.h"
#include "engine/core/RoutineState.h"
#include "engine/core/World.h"

namespace engine {

// Records an operation's outcome in the state its copies share, and suspends a routine on it by
// storing that state in the routine's wait.
void AsyncOperation::Complete(uint64_t frame) {
    state_->done = true;
    state_->doneFrame = frame;
}

void AsyncOperation::Fail(uint64_t frame, std::string error) {
    state_->done = true;
    state_->failed = true;
    state_->error = std::move(error);
    state_->doneFrame = frame;
}

void AsyncOperation::await_suspend(std::coroutine_handle<> h) const {
    // The cast holds only for coroutines whose promise is Routine's; awaiting from another kind is
    // undefined behaviour.
    auto typed = std::coroutine_handle<Routine::promise_type>::from_address(h.address());
    RoutineWait& w = typed.promise().state->wait;
    w.kind = WaitKind::Operation;
    World* world = World::Current();
    w.beganFrame = world ? world->FrameCount() : 0;
    w.operation = state_;
}

}  // namespace engine
