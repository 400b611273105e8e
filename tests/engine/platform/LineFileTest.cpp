// Line files: only regular files, opened without changing them, removed on discard only when
// created, and a failed write leaves the file with whole lines and is logged once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "engine/core/Log.h"
#include "engine/platform/LineFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using engine::LineFile;

// Opens line files in a temporary folder, writes, truncates or discards them, and compares what is
// on disk with what the calls reported. Each test has its own folder, so names can repeat between
// tests. The last test changes a limit and a signal handler of the whole process and puts both
// back before checking results.
class LineFiles : public testing_support::WorldTest {
protected:
    testing_support::TempDir dir;
};

TEST_F(LineFiles, OpeningChangesNothingAndDiscardRemovesOnlyWhatItMade) {
    testing_support::WriteFile(dir / "old.jsonl", "old\n");
    // The first name exists already and the second doesn't, so the same steps must keep one file
    // and remove the other.
    for (const char* name : {"old.jsonl", "new.jsonl"}) {
        SCOPED_TRACE(name);
        LineFile file;
        std::string why;
        ASSERT_TRUE(file.Open(dir / name, "--trace", why)) << why;
        EXPECT_TRUE(fs::exists(dir / name));
        file.Discard();
    }
    EXPECT_EQ(testing_support::ReadFile(dir / "old.jsonl"), "old\n");
    EXPECT_FALSE(fs::exists(dir / "new.jsonl"));

    LineFile file;
    std::string why;
    ASSERT_TRUE(file.Open(dir / "old.jsonl", "--trace", why)) << why;
    EXPECT_TRUE(file.WriteLine("appended"));
    // Read while the file is still open: a line has reached it by the time the write returns.
    EXPECT_EQ(testing_support::ReadFile(dir / "old.jsonl"), "old\nappended\n");
    ASSERT_TRUE(file.Truncate(why)) << why;
    EXPECT_TRUE(file.WriteLine("fresh"));
    EXPECT_EQ(testing_support::ReadFile(dir / "old.jsonl"), "fresh\n");
}

TEST_F(LineFiles, OnlyARegularFileIsOpened) {
    // Nobody reads this pipe, so a plain blocking open for writing would hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    for (const std::string& path : {dir / "fifo", std::string("/dev/null"), dir.Path().string()}) {
        SCOPED_TRACE(path);
        LineFile file;
        std::string why;
        EXPECT_FALSE(file.Open(path, "--trace", why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(file.IsOpen());
    }
}

// The file-size limit stands in for a full disk: the kernel writes what fits, then fails.
TEST_F(LineFiles, AFailedWriteLeavesWholeLinesAndIsLoggedOnce) {
    LineFile file;
    std::string why;
    ASSERT_TRUE(file.Open(dir / "t.jsonl", "--trace", why)) << why;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; ignored, it lets the write past the limit return an
    // error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the process may raise it again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int written = 0;
    for (int i = 0; i < 20; ++i)
        written += file.WriteLine("{\"line\": " + std::to_string(i) + ", \"pad\": \"xxx\"}");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(file.WriteFailed());
    const std::string text = testing_support::ReadFile(dir / "t.jsonl");
    const std::string line = "{\"line\": 0, \"pad\": \"xxx\"}\n";
    // A line is 26 bytes, so 100 / 26 = 3 fit, 78 bytes in all. The 22 bytes of a fourth that
    // would still fit must not remain.
    EXPECT_EQ(written, static_cast<int>(100 / line.size()));
    EXPECT_EQ(text.size(), written * line.size()) << text;
    // The limit is back to normal here, so the refusal comes from the remembered failure.
    EXPECT_FALSE(file.WriteLine("later")) << "nothing more once a write has failed";
    int reports = 0;
    for (const auto& e : engine::Log::Entries())
        reports += e.message.find("a write failed") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
