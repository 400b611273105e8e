// The data folder lock: one holder at a time, within a process and across processes, named in
// the lock file; dropped on release and when the holder dies, crash or not; never waited on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/DataFolderLock.h"
#include "support/TestSupport.h"

namespace {

using engine::DataFolderLock;
using Result = DataFolderLock::Result;

TEST(DataFolderLock, OneHolderAtATimeWithinAProcess) {
    testing_support::TempDir dir;
    DataFolderLock first, second;
    std::string detail;
    ASSERT_EQ(first.Acquire(dir.Path().string(), detail), Result::Held) << detail;
    EXPECT_EQ(testing_support::ReadFile(dir / DataFolderLock::kFileName), std::to_string(::getpid()) + "\n");
    EXPECT_EQ(second.Acquire(dir.Path().string(), detail), Result::Busy);
    EXPECT_EQ(detail, "process " + std::to_string(::getpid()));
    first.Release();
    EXPECT_EQ(second.Acquire(dir.Path().string(), detail), Result::Held) << detail;
}

// A holder that ends without a word, by a crash or a kill, leaves the folder free.
TEST(DataFolderLock, AHolderThatDiesLeavesTheFolderFree) {
    for (int signal : {SIGABRT, SIGKILL}) {
        SCOPED_TRACE(signal);
        testing_support::TempDir dir;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            DataFolderLock held;
            std::string detail;
            const char ok = held.Acquire(dir.Path().string(), detail) == Result::Held ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            if (signal == SIGABRT) std::abort();
            ::pause();
            ::_exit(0);
        }
        char ok = 0;
        ASSERT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
        DataFolderLock mine;
        std::string detail;
        if (signal == SIGKILL) {
            EXPECT_EQ(mine.Acquire(dir.Path().string(), detail), Result::Busy);
            EXPECT_EQ(detail, "process " + std::to_string(child));
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_EQ(mine.Acquire(dir.Path().string(), detail), Result::Held) << detail;
    }
}

TEST(DataFolderLock, ALockFileThatIsNoFileIsNeverWaitedOn) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / DataFolderLock::kFileName).c_str(), 0644), 0);
    DataFolderLock lock;
    std::string detail;
    EXPECT_EQ(lock.Acquire(dir.Path().string(), detail), Result::Unavailable);
    EXPECT_NE(detail.find("not a regular file"), std::string::npos) << detail;
    EXPECT_FALSE(lock.IsHeld());
}

}  // namespace
