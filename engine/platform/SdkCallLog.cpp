// SdkCallLog: memory and analytics.jsonl.
#include "engine/platform/SdkCallLog.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Builds one JSON object per reported call, stamped with the world's frame count, keeps it in
// memory and, when a path is set, appends it as a line to that file, reopened for each call.
SdkCallLog& SdkCallLog::Current() {
    return World::Current()->GetModule<SdkCallLog>();
}

void SdkCallLog::Record(const std::string& sdk, const std::string& event,
                        const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = world_.FrameCount();
    line["sdk"] = sdk;
    line["event"] = event;
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    }
    calls_.push_back(line);
    if (path_.empty()) return;
    if (std::FILE* f = std::fopen(path_.c_str(), "a")) {
        std::string text = line.dump() + "\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        Log::Warning("analytics: cannot append to " + path_ + "; the call is kept in memory only");
        // Clearing the path stops further attempts, so the warning appears once until SetFile is
        // called again.
        path_.clear();
    }
}

}  // namespace engine
