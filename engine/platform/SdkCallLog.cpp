// SdkCallLog: memory and analytics.jsonl.
#include "engine/platform/SdkCallLog.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Turns SDK calls into JSON objects, writing each to the open file, if there is one, and keeping
// the latest in a bounded queue.
SdkCallLog& SdkCallLog::Current() {
    return World::Current()->GetModule<SdkCallLog>();
}

bool SdkCallLog::SetFile(const std::string& path) {
    file_.Close();
    if (path.empty()) return true;
    std::string why;
    if (file_.Open(path, "analytics", why)) return true;
    Log::Warning("analytics: " + path + " cannot be appended to (" + why +
                 "); calls are kept in memory only");
    return false;
}

void SdkCallLog::Record(const std::string& sdk, const std::string& event,
                        const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = world_.FrameCount();
    line["sdk"] = sdk;
    line["event"] = event;
    if (fields.is_object()) {
        // Fields come after the three fixed keys; one named "sdk" replaces that value instead of
        // adding a second key.
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    }
    // The text is dumped before the move below empties the object.
    if (file_.IsOpen()) file_.WriteLine(line.dump());
    calls_.push_back(std::move(line));
    if (calls_.size() > kKeptCalls) calls_.pop_front();
}

}  // namespace engine
