// AsyncOperation: an engine operation that completes on the main thread at a later frame
// (scene load or unload, web request). Routines can co_await it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct AsyncOperationState {
    bool done = false;
    bool failed = false;
    std::string error;
    uint64_t doneFrame = 0;
    Scene* scene = nullptr;  // the scene a load produced (valid while loaded)
    long statusCode = 0;     // web requests: the HTTP status, 0 when no answer
};

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<AsyncOperationState>()) {}
    explicit AsyncOperation(std::shared_ptr<AsyncOperationState> s) : state_(std::move(s)) {}

    bool IsDone() const { return state_->done; }
    bool Failed() const { return state_->failed; }
    bool Succeeded() const { return state_->done && !state_->failed; }
    const std::string& Error() const { return state_->error; }
    const std::shared_ptr<AsyncOperationState>& State() const { return state_; }

    // Main thread only: finish the operation now.
    void Complete(uint64_t frame);
    void Fail(uint64_t frame, std::string error);

    // co_await op: resume in the first routine phase after the operation is done
    // (never in the frame in which the wait began).
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<AsyncOperationState> state_;
};

}  // namespace engine
