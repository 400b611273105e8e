// SdkCallLog: every call to the analytics and social SDK stand-ins, kept in memory for tests and
// appended as one JSON line to analytics.jsonl in the data directory.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"

namespace engine {

class SdkCallLog : public WorldModule {
public:
    explicit SdkCallLog(World& world) : WorldModule(world) {}
    static SdkCallLog& Current();

    // Where lines are appended; empty keeps the calls in memory only.
    void SetFile(std::string path) { path_ = std::move(path); }
    const std::string& File() const { return path_; }

    // Records one call: {"frame": N, "sdk": sdk, "event": event, ...fields}.
    void Record(const std::string& sdk, const std::string& event, const nlohmann::ordered_json& fields = {});
    const std::vector<nlohmann::ordered_json>& Calls() const { return calls_; }

private:
    std::string path_;
    std::vector<nlohmann::ordered_json> calls_;
};

}  // namespace engine
