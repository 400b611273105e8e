// HttpHead: one HEAD request, sent on a worker thread so that no frame waits on the network.
// A routine awaits Send()'s operation; it completes on the main thread at the end of the frame
// in which the answer (or the failure) arrived. TLS peer and host verification stay on;
// redirects are followed (http and https only). The answer comes by the time-out, a slow name
// lookup included. Destroying a request that is still in flight cancels it without waiting for
// the worker, which ends on its own.
//
//   engine::HttpHead head("https://example.org/");
//   head.SetTimeout(5);
//   co_await head.Send();
//   bool ok = head.Result() == engine::HttpResult::Success && head.ResponseCode() == 200;
//
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class HttpHead {
public:
    // An address is accepted when it is an absolute http or https URL with a host.
    static bool IsAcceptedAddress(const std::string& url, std::string* why = nullptr);

    explicit HttpHead(std::string url);
    ~HttpHead();
    HttpHead(const HttpHead&) = delete;
    HttpHead& operator=(const HttpHead&) = delete;

    // True when the address was not accepted; the request then never goes out.
    bool IsRefused() const { return refused_; }
    // Why the address was refused or the request failed; empty otherwise.
    const std::string& Error() const;

    // Time-out of the whole request in seconds; 0 or less waits as long as the answer takes.
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }

    // Sends the request (once). A refused address, a second send or a send outside a world
    // gives an operation that has already failed.
    AsyncOperation Send();

    // Read on the main thread once the operation is done.
    HttpResult Result() const;
    // The HTTP status of the final answer, 0 when none came.
    long ResponseCode() const;

    // What the worker hands to the main thread. Written by the worker until `finished`.
    struct Transfer {
        std::atomic<bool> finished{false};
        std::atomic<bool> cancelled{false};
        std::mutex wakeLock;
        void* multi = nullptr;  // the worker's multi handle while it runs (under wakeLock)
        HttpResult result = HttpResult::InProgress;
        long code = 0;
        std::string error;
        // Main thread: finishes the operation when the worker is done; true once delivered.
        bool Deliver(uint64_t frame);
        AsyncOperation op;
        bool delivered = false;
    };

private:
    static void Run(std::shared_ptr<Transfer> transfer, std::string url, long timeoutMs);
    void Cancel();

    std::string url_;
    bool refused_ = false;
    std::string refusal_;
    double timeoutSeconds_ = 0.0;
    std::shared_ptr<Transfer> transfer_;
    std::thread worker_;
};

}  // namespace engine
