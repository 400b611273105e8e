// AnalyticsHelper: progression reports and the analytics level counter.
#include "game/AnalyticsHelper.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/DebugLogWindow.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SocialSdk.h"

namespace {
// Reports a level as a start followed by at most one outcome. StartLevel sets a flag that
// CompleteLevel and FailLevel require and clear, so an outcome without a start, or a second one,
// is dropped. Event names come from the stored counter, which only a reported completion moves on;
// it is separate from the level number in the saved record.
constexpr const char* kLevelKey = "AH_GA_Level";
constexpr const char* kCategory = "Analytics";
const engine::Color kGreen{0, 1, 0, 1};
}  // namespace

bool AnalyticsHelper::_levelWasStarted = false;
// A new world is a new run of the game: the flag starts clear again.
const bool AnalyticsHelper::resetHookInstalled =
    (engine::World::AddResetHook(&AnalyticsHelper::ResetForNewWorld), true);

void AnalyticsHelper::ResetForNewWorld() {
    _levelWasStarted = false;
}

void AnalyticsHelper::Init() {
    engine::AnalyticsSdk::Initialize();
    // Activation has to wait for the social SDK, so when that is not ready yet the call goes into
    // the init callback.
    if (engine::SocialSdk::IsInitialized())
        engine::SocialSdk::ActivateApp();
    else
        engine::SocialSdk::Init([] { engine::SocialSdk::ActivateApp(); });
    engine::DebugLogWindow::Write("Init", "", kCategory, kGreen);
}

int AnalyticsHelper::GetCurrentLevelIndex() {
    // With nothing stored the counter reads 1, so the first name is Level_1.
    return engine::PreferenceStore::Current().GetInt(kLevelKey, 1);
}

std::string AnalyticsHelper::GetCurrentLevelName() {
    return engine::Format("Level_{0}", GetCurrentLevelIndex());
}

void AnalyticsHelper::IncrementLevel() {
    auto& prefs = engine::PreferenceStore::Current();
    const int index = GetCurrentLevelIndex();
    // The counter is stored as a 32-bit number: at the top of the range it stays there.
    if (index == std::numeric_limits<int>::max()) {
        engine::Log::Warning(std::string("AnalyticsHelper: the level counter \"") + kLevelKey +
                             "\" is at its highest, " + std::to_string(index) + "; it stays there");
        return;
    }
    prefs.SetInt(kLevelKey, index + 1);
    prefs.Flush();
}

void AnalyticsHelper::Report(const char* key, int status) {
    engine::DebugLogWindow::Write(key, GetCurrentLevelName(), kCategory, kGreen);
    engine::AnalyticsSdk::NewProgressionEvent(static_cast<engine::ProgressionStatus>(status), "Game",
                                              GetCurrentLevelName());
}

void AnalyticsHelper::StartLevel() {
    _levelWasStarted = true;
    Report("StartLevel", static_cast<int>(engine::ProgressionStatus::Start));
}

void AnalyticsHelper::CompleteLevel() {
    if (!_levelWasStarted) return;
    Report("CompleteLevel", static_cast<int>(engine::ProgressionStatus::Complete));
    // The report must come first, because it reads the counter for its name: at 7 it sends
    // Level_7, and then 8 is stored.
    IncrementLevel();
    _levelWasStarted = false;
}

void AnalyticsHelper::FailLevel() {
    if (!_levelWasStarted) return;
    Report("FailLevel", static_cast<int>(engine::ProgressionStatus::Fail));
    // The counter stays as it is, so another try reports under the same name.
    _levelWasStarted = false;
}
