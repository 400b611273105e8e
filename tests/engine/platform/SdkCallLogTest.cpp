// The SDK call log keeps the latest calls in memory, however long the run, and every call in
// its file.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/SdkCallLog.h"
#include "support/TestSupport.h"

namespace {

using engine::SdkCallLog;

class CallLog : public testing_support::WorldTest {
protected:
    testing_support::TempDir dir;
};

TEST_F(CallLog, MemoryKeepsTheLatestCallsAndTheFileKeepsThemAll) {
    SdkCallLog& log = SdkCallLog::Current();
    ASSERT_TRUE(log.SetFile(dir / "analytics.jsonl"));
    // Runs past the limit by several full lengths plus three, so the end falls off a multiple of
    // it. With a limit of 10 that is 43 calls, and the oldest one kept is number 33.
    const int calls = static_cast<int>(SdkCallLog::kKeptCalls) * 4 + 3;
    for (int i = 0; i < calls; ++i) log.Record("analytics", "progression", {{"n", i}});
    ASSERT_EQ(log.Calls().size(), SdkCallLog::kKeptCalls);
    EXPECT_EQ(log.Calls().front()["n"], calls - static_cast<int>(SdkCallLog::kKeptCalls));
    EXPECT_EQ(log.Calls().back()["n"], calls - 1);
    std::istringstream file(testing_support::ReadFile(dir / "analytics.jsonl"));
    int lines = 0;
    for (std::string line; std::getline(file, line);) {
        // Each record's number must equal its line index, so a lost, doubled or reordered line
        // fails here, not just a wrong total.
        EXPECT_EQ(nlohmann::json::parse(line)["n"], lines) << line;
        ++lines;
    }
    EXPECT_EQ(lines, calls);
    EXPECT_FALSE(log.WriteFailed());
}

}  // namespace
