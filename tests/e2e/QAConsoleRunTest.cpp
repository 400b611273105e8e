// The QA console of the shipped game, pressed through the real program's scripted input: its
// button opens the panel over the level, and the load button with nothing typed says so and
// leaves the level as it is (the run goes on to its end on the first level).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace {

TEST(QAConsoleRun, ALoadWithoutANumberLeavesTheLevelAlone) {
    testing_support::TempDir dir;
    // The default 540 x 960 window: the canvas scale is 0.75. The "QA" button sits 70 and 250
    // canvas units from the top-right corner; the load button 550, 835 units from the lower left.
    testing_support::WriteFile(dir / "in.jsonl",
                               "{\"frame\": 20, \"pointer\": \"down\", \"x\": 487, \"y\": 772}\n"
                               "{\"frame\": 21, \"pointer\": \"up\", \"x\": 487, \"y\": 772}\n"
                               "{\"frame\": 30, \"pointer\": \"down\", \"x\": 412, \"y\": 626}\n"
                               "{\"frame\": 31, \"pointer\": \"up\", \"x\": 412, \"y\": 626}\n");
    const auto run =
        testing_support::RunProgram("--headless --frames 120 --data-dir " + (dir / "data") + " --input " +
                                    (dir / "in.jsonl") + " --trace " + (dir / "trace.jsonl"));
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    EXPECT_NE(out.find("31 info: QA console: \"\" is not a level number: enter 1 to "), std::string::npos)
        << out;

    int starts = 0;
    std::istringstream trace(testing_support::ReadFile(dir / "trace.jsonl"));
    std::string line;
    while (std::getline(trace, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        if (j["event"] == "GameC.OnLevelStart") ++starts;
        EXPECT_NE(j["event"], "GameC.OnLevelEnd") << line;
    }
    EXPECT_EQ(starts, 1);
}

}  // namespace
