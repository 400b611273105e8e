// AnalyticsSdk: the analytics service the game reports level progression to. This build uses a
// stand-in that records every call (SdkCallLog).
#pragma once

#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSdk {
public:
    static void Initialize();
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
};

}  // namespace engine
