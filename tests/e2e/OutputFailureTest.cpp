// The real program when an output stops taking lines part way (a file-size limit here; a full
// disk fails the same way): the failure is reported once, the file keeps whole lines only, the
// game plays on to the end, and the run exits with 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kLimit = 2048;  // bytes a file of the run may grow to

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(OutputFailure, IsReportedOnceTheGamePlaysOnAndTheRunEndsWithTwo) {
    struct Case {
        std::string option;  // the output, as given on the command line
        std::string file;    // under the test's folder
    };
    for (const Case& c :
         {Case{"--trace", "t.jsonl"}, Case{"--record", "r.jsonl"}, Case{"", "data/analytics.jsonl"}}) {
        SCOPED_TRACE(c.file);
        testing_support::TempDir dir;
        fs::create_directories(dir.Path() / "data");
        std::string args = "--headless --autoplay --levels 2 --data-dir " + (dir / "data");
        if (!c.option.empty()) {
            args += " " + c.option + " " + (dir / c.file);
        } else {
            // The log is nearly full already: the first call of the run does not fit.
            std::string lines;
            while (lines.size() + 40 < kLimit)
                lines += R"({"frame":1,"sdk":"social","event":"init"})"
                         "\n";
            testing_support::WriteFile(dir / c.file, lines);
        }
        const testing_support::ProgramRun r =
            testing_support::RunProgram(args, "prlimit --fsize=" + std::to_string(kLimit) + " timeout 300 ");
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_EQ(Count(r.out, "a write failed (File too large)"), 1u) << r.out;
        EXPECT_NE(r.out.find("headless run: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("2 levels won"), std::string::npos) << r.out;
        const std::string text = testing_support::ReadFile(dir / c.file);
        EXPECT_GT(text.size(), kLimit / 2);
        EXPECT_LE(text.size(), kLimit);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "no line is cut";
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
}

}  // namespace
