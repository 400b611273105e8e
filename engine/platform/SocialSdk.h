// SocialSdk: the social service (initialisation and app-activation reports). This build uses a
// stand-in that records every call (SdkCallLog); its initialisation completes at once.
#pragma once

#include <functional>

#include "engine/core/WorldModule.h"

namespace engine {

class SocialSdk : public WorldModule {
public:
    explicit SocialSdk(World& world) : WorldModule(world) {}

    static bool IsInitialized();
    // Initialises the SDK and then calls `onInitComplete` (if any).
    static void Init(const std::function<void()>& onInitComplete);
    static void ActivateApp();

private:
    static SocialSdk& Current();
    bool initialized_ = false;
};

}  // namespace engine
