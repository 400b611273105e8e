// A session played in a real window (under Xvfb) and recorded with --record replays headless,
// with its frame times, to the same events.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/platform/SdlWindow.h"
#include "engine/platform/VirtualDisplay.h"
#include "support/TestSupport.h"

namespace {

// Runs the program through the shell with its output discarded and returns its exit code, or -1
// when it did not exit normally, for instance when a signal ended it.
int RunQuiet(const std::string& args) {
    const std::string cmd = std::string(SPELLPATH_BINARY) + " " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordedWindow, ReplaysHeadlessToTheSameEvents) {
    // Declared at the top of the test so that the display outlives the windowed run.
    engine::VirtualDisplay display;
    if (engine::VirtualDisplay::XvfbInstalled()) {
        std::string error;
        ASSERT_TRUE(display.Start(1280, 1024, error)) << error;
    } else if (!engine::SdlWindow::DisplayAvailable()) {
        GTEST_SKIP() << "no display and no Xvfb on this machine";
    }
    testing_support::TempDir dir;
    // The pointer travels 220 across and only 30 in y within two frames, a clearly sideways swipe.
    testing_support::WriteFile(dir / "in.jsonl",
                               "{\"frame\": 5, \"key\": \"space\"}\n"
                               "{\"frame\": 40, \"pointer\": \"down\", \"x\": 200, \"y\": 300}\n"
                               "{\"frame\": 42, \"pointer\": \"up\", \"x\": 420, \"y\": 330}\n");
    // The replay gets a data folder of its own, so nothing this run saves can change what happens
    // there.
    ASSERT_EQ(RunQuiet("--frames 90 --data-dir " + (dir / "a") + " --input " + (dir / "in.jsonl") +
                       " --record " + (dir / "rec.jsonl") + " --trace " + (dir / "window.jsonl")),
              0);
    const std::string rec = testing_support::ReadFile(dir / "rec.jsonl");
    EXPECT_NE(rec.find("{\"frame\": 90, \"dt\": "), std::string::npos) << "one time step per frame";
    // No --frames here: the recording is the input, and it carries a time step for frame 90, the
    // last one played.
    ASSERT_EQ(RunQuiet("--headless --data-dir " + (dir / "b") + " --input " + (dir / "rec.jsonl") +
                       " --trace " + (dir / "replay.jsonl")),
              0);
    const std::string window = testing_support::ReadFile(dir / "window.jsonl");
    // Makes sure the swipe really happened, since two traces without it could also be equal.
    EXPECT_NE(window.find("InputSystem.OnSwipe"), std::string::npos) << window;
    // The traces are compared as whole text, so an event on a different frame fails too.
    EXPECT_EQ(testing_support::ReadFile(dir / "replay.jsonl"), window);
}

}  // namespace
