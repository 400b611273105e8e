// AnalyticsSdk: the recording stand-in.
#include "engine/platform/AnalyticsSdk.h"

#include "engine/platform/SdkCallLog.h"

namespace engine {

// Turns each analytics call into a record in the current SdkCallLog, under "analytics" with an
// event name and, for progression, its fields as key-value pairs.
void AnalyticsSdk::Initialize() {
    SdkCallLog::Current().Record("analytics", "init");
}

void AnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& p1,
                                       const std::string& p2) {
    // Any status besides Start and Complete is recorded as "fail".
    const char* s = status == ProgressionStatus::Start      ? "start"
                    : status == ProgressionStatus::Complete ? "complete"
                                                            : "fail";
    SdkCallLog::Current().Record("analytics", "progression", {{"status", s}, {"p1", p1}, {"p2", p2}});
}

}  // namespace engine
