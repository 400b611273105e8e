// SdkCallLog: the calls to the analytics and social SDK stand-ins, the latest kKeptCalls of them
// kept in memory for tests (a long run does not grow), and every one appended as one JSON line
// to analytics.jsonl in the data directory.
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/WorldModule.h"
#include "engine/platform/LineFile.h"

namespace engine {

class SdkCallLog : public WorldModule {
public:
    static constexpr size_t kKeptCalls = 256;

    explicit SdkCallLog(World& world) : WorldModule(world) {}
    static SdkCallLog& Current();

    // Where lines are appended (a regular file, created if missing); empty keeps the calls in
    // memory only. False, with a warning, when the file cannot be used: the calls stay in memory.
    bool SetFile(const std::string& path);
    const std::string& File() const { return file_.Path(); }
    // A line could not be appended (the failure has been logged once); later lines are dropped.
    bool WriteFailed() const { return file_.WriteFailed(); }

    // Records one call: {"frame": N, "sdk": sdk, "event": event, ...fields}.
    void Record(const std::string& sdk, const std::string& event, const nlohmann::ordered_json& fields = {});
    // The latest calls, oldest first.
    const std::deque<nlohmann::ordered_json>& Calls() const { return calls_; }

private:
    LineFile file_;
    std::deque<nlohmann::ordered_json> calls_;
};

}  // namespace engine
