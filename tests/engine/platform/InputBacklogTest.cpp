// A long backlog of input (a flood of events, a script whose events are all due at once) still
// reaches the game one change per frame, in the order it was injected, with what is injected
// later behind it; key taps queued behind the backlog follow it.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/TestSupport.h"

namespace {

using engine::Input;
using engine::Vec2;

class InputBacklog : public testing_support::WorldTest {};

TEST_F(InputBacklog, DrainsOneChangeAFrameInOrderWithLaterEventsBehindIt) {
    constexpr int kTaps = 3000;
    auto inject = [](int i) {
        const float x = static_cast<float>(i);
        Input::InjectPointerDown({x, 0});
        Input::InjectPointerMove({x, 1});  // applied with the press before it
        Input::InjectPointerUp({x, 2});
    };
    for (int i = 0; i < kTaps; ++i) inject(i);
    // Expected, frame by frame: the down of tap i (and its move), then its up.
    for (int i = 0; i < 2 * kTaps; ++i) {
        if (i == kTaps) {  // halfway: more taps and a key join the end of the queue
            inject(kTaps);
            Input::InjectKey(engine::Key::Space, true);
            Input::InjectKey(engine::Key::Space, false);
        }
        Step();
        const int tap = i / 2;
        const bool down = i % 2 == 0;
        ASSERT_EQ(Input::GetMouseButtonDown(0), down) << "frame " << i;
        ASSERT_EQ(Input::GetMouseButtonUp(0), !down) << "frame " << i;
        ASSERT_EQ(Input::MousePosition(), Vec2(static_cast<float>(tap), down ? 1.0f : 2.0f)) << "frame " << i;
    }
    Step();  // the tap injected halfway
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(static_cast<float>(kTaps), 1.0f));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The space key's press goes in with that release; its tap of the pointer takes the next two.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Input::ScreenSize() * 0.5f);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::Current().QueuedEventCount(), 0u);
}

}  // namespace
