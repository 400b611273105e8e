// The windowed frame loop on a stand-in window: frame limits, closing, focus loss pausing the
// game's clock, and which frame is the last one (for the screenshot).
#include <gtest/gtest.h>

#include "app/WindowRunner.h"
#include "engine/platform/Input.h"
#include "engine/platform/NullWindow.h"
#include "support/TestSupport.h"

namespace {

class WindowLoop : public testing_support::WorldTest {
protected:
    engine::NullWindow window{{300, 500}};
    std::vector<bool> lastFlags;
    int repaints = 0;
    WindowLoopResult Run(long long frames, const std::function<bool()>& shouldStop = nullptr) {
        return RunWindowLoop(
            W(), window, frames, shouldStop, [this] { ++repaints; },
            [this](bool last) { lastFlags.push_back(last); });
    }
};

TEST_F(WindowLoop, StepsTheFramesAskedForAndMarksTheLastOne) {
    const WindowLoopResult r = Run(4);
    EXPECT_EQ(r.frames, 4);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(W().FrameCount(), 4u);
    EXPECT_EQ(lastFlags, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(window.PresentCount(), 4);
    EXPECT_EQ(engine::Input::ScreenSize(), engine::Vec2(300, 500)) << "the window's drawable size";
}

TEST_F(WindowLoop, ClosingTheWindowOrShouldStopEndsTheRun) {
    window.SetPumpHook([](engine::NullWindow& w) {
        if (w.PumpCount() == 3) w.RequestClose();
    });
    WindowLoopResult r = Run(-1);
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(r.frames, 2);

    window = engine::NullWindow({300, 500});
    lastFlags.clear();
    r = Run(100, [this] { return W().FrameCount() == 5; });
    EXPECT_EQ(W().FrameCount(), 5u);
    EXPECT_TRUE(lastFlags.back()) << "the frame shouldStop ended on counts as the last";
}

TEST_F(WindowLoop, LosingFocusPausesTheGameUntilItComesBack) {
    // Focus goes at the second pump and comes back at the sixth; no frame runs in between.
    std::vector<uint64_t> framesSeen;
    window.SetPumpHook([&](engine::NullWindow& w) {
        if (w.PumpCount() == 2) w.SetFocus(false);
        if (w.PumpCount() == 6) w.SetFocus(true);
        framesSeen.push_back(W().FrameCount());
    });
    const WindowLoopResult r = Run(3);
    EXPECT_EQ(r.frames, 3);
    EXPECT_EQ(framesSeen, (std::vector<uint64_t>{0, 1, 1, 1, 1, 1, 2}));
    EXPECT_GT(repaints, 0) << "the paused window keeps its picture";
    EXPECT_GT(window.PresentCount(), 3);
}

}  // namespace
