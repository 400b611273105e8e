// AnalyticsHelper: reports level progression to the analytics service (start, complete, fail)
// with its own level counter "AH_GA_Level" in the preference store, and writes a line to the
// debug log window for each report. The counter is 32-bit: at the top of its range it stays there
// (with a warning) instead of wrapping.
#pragma once

#include <string>

class AnalyticsHelper {
public:
    static void Init();
    static void StartLevel();
    static void CompleteLevel();
    static void FailLevel();

    static bool LevelWasStarted() { return _levelWasStarted; }

private:
    static int GetCurrentLevelIndex();
    static std::string GetCurrentLevelName();
    static void IncrementLevel();
    static void Report(const char* key, int status);
    static void ResetForNewWorld();

    static bool _levelWasStarted;
    static const bool resetHookInstalled;
};
