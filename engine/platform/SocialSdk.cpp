// SocialSdk: the recording stand-in.
#include "engine/platform/SocialSdk.h"

#include "engine/core/World.h"
#include "engine/platform/SdkCallLog.h"

namespace engine {

// Holds the initialised flag in the current world's module and logs calls under "social"; without
// a current world there is nothing to call.
SocialSdk& SocialSdk::Current() {
    return World::Current()->GetModule<SocialSdk>();
}

bool SocialSdk::IsInitialized() {
    return Current().initialized_;
}

void SocialSdk::Init(const std::function<void()>& onInitComplete) {
    // Set before the callback runs, so IsInitialized() is already true inside it.
    Current().initialized_ = true;
    SdkCallLog::Current().Record("social", "init");
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
    SdkCallLog::Current().Record("social", "activate_app");
}

}  // namespace engine
