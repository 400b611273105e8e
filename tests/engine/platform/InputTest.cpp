// Input: injected events reach the frame after they were queued, each control changes at most
// once a frame, the first touch drives the pointer, and polls from modules that run before the
// input layer still see this frame's state.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "support/TestSupport.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

// Queues input through the Inject calls, steps the world to apply it, and compares what polling
// then returns. The pointer's three button flags and its position are gathered into one value, so
// a single comparison covers the whole state and a failure prints all of it. A press frame reads
// down and held together; a release frame reads up alone. Because events wait for a step, the
// number of steps between injecting and checking is part of what each test asserts.
struct PointerState {
    bool down, held, up;
    Vec2 position;
    bool operator==(const PointerState&) const = default;
};
PointerState Pointer() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::MousePosition()};
}
std::ostream& operator<<(std::ostream& os, const PointerState& p) {
    return os << "down " << p.down << " held " << p.held << " up " << p.up << " at " << p.position.x << ","
              << p.position.y;
}

class InputLayer : public testing_support::WorldTest {};

TEST_F(InputLayer, APressIsSeenTheFrameAfterItWasInjectedAndForOneFrameOnly) {
    Input::InjectPointerDown({10, 20});
    EXPECT_EQ(Pointer(), (PointerState{false, false, false, {0, 0}})) << "not before the next input phase";
    Step();
    EXPECT_EQ(Pointer(), (PointerState{true, true, false, {10, 20}}));
    Input::InjectPointerMove({30, 40});
    Step();
    EXPECT_EQ(Pointer(), (PointerState{false, true, false, {30, 40}}));
    Input::InjectPointerUp({35, 45});
    Step();
    EXPECT_EQ(Pointer(), (PointerState{false, false, true, {35, 45}}));
    Step();
    // The up flag lasts one frame, but the position stays where the pointer was released.
    EXPECT_EQ(Pointer(), (PointerState{false, false, false, {35, 45}}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1)) << "only the primary button exists";
}

TEST_F(InputLayer, EventsQueuedTogetherSpreadSoEveryPressAndReleaseGetsItsFrame) {
    // A whole tap and a second press in one go: down, up, down each get a frame; the moves
    // travel with the transition that follows them.
    Input::InjectPointerDown({1, 1});
    // A move changes no button, so it shares the press's frame, which ends at {2, 2} and not {1,
    // 1}. The release has to wait, as the button has already changed in that frame.
    Input::InjectPointerMove({2, 2});
    Input::InjectPointerUp({3, 3});
    Input::InjectPointerDown({4, 4});
    Step();
    EXPECT_EQ(Pointer(), (PointerState{true, true, false, {2, 2}}));
    Step();
    EXPECT_EQ(Pointer(), (PointerState{false, false, true, {3, 3}}));
    Step();
    EXPECT_EQ(Pointer(), (PointerState{true, true, false, {4, 4}}));
    EXPECT_EQ(Input::Current().QueuedEventCount(), 0u);
}

TEST_F(InputLayer, TheFirstFingerIsThePointerAndOthersOnlyCount) {
    Input::InjectTouchDown(7, {100, 100});
    Step();
    Input::InjectTouchDown(8, {300, 300});
    Input::InjectTouchMove(8, {310, 310});
    Input::InjectPointerDown({5, 5});  // a mouse copy of the touch changes nothing
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    // Finger 7 still owns the pointer, so neither finger 8's {310, 310} nor the mouse's {5, 5}
    // shows up.
    EXPECT_EQ(Pointer(), (PointerState{false, true, false, {100, 100}}));
    Input::InjectTouchMove(7, {120, 90});
    Input::InjectTouchUp(8, {310, 310});
    Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    // Lifting finger 8 lowers the count but must not release the button that finger 7 holds.
    EXPECT_EQ(Pointer(), (PointerState{false, true, false, {120, 90}}));
    Input::InjectTouchUp(7, {125, 95});
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Pointer(), (PointerState{false, false, true, {125, 95}}));
}

TEST_F(InputLayer, KeysAndLosingFocus) {
    Input::InjectKey(Key::LeftArrow, true);
    Input::InjectKey(Key::Space, true);
    Input::InjectKey(Key::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // The limit of one change a frame applies per key: both presses land together, and only
    // Space's second change is put off.
    EXPECT_FALSE(Input::GetKeyUp(Key::Space)) << "its release waits a frame";
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::LeftArrow));
    EXPECT_TRUE(Input::GetKey(Key::LeftArrow));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));

    Input::InjectPointerDown({50, 50});
    Step();
    // Both the pointer and LeftArrow are down here. As separate controls, they can be released in
    // the same frame.
    Input::InjectReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::LeftArrow));
    EXPECT_FALSE(Input::GetKey(Key::LeftArrow));
}

// A module made before the input layer runs its input phase first.
struct EarlyReader : engine::WorldModule {
    using WorldModule::WorldModule;
    bool sawDown = false;
    void OnInput() override { sawDown = Input::GetMouseButtonDown(0); }
};

TEST_F(InputLayer, AModuleThatPollsBeforeTheInputPhaseSeesThisFrame) {
    // Requested ahead of the first Input call, because the order in which modules are made decides
    // whose input phase runs first.
    auto& early = W().GetModule<EarlyReader>();
    Input::InjectPointerDown({1, 2});
    Step();
    // The module polled before the input layer's own phase, so the poll itself has to bring this
    // frame's state up to date.
    EXPECT_TRUE(early.sawDown);
    Step();
    EXPECT_FALSE(early.sawDown);
}

TEST_F(InputLayer, GyroscopeAndScreenSizeHaveDesktopDefaults) {
    EXPECT_EQ(Input::GyroAttitude(), engine::IdentityQuat());
    EXPECT_EQ(Input::GyroRotationRateUnbiased(), engine::Vec3(0.0f));
    const engine::Quat turned = engine::EulerToQuat({10, 20, 0});
    Input::SetGyroAttitude(turned);
    // The dot product of two equal unit quaternions is 1; the tolerance allows for rounding.
    EXPECT_NEAR(glm::dot(Input::GyroAttitude(), turned), 1.0f, 1e-6f);
    EXPECT_EQ(Input::ScreenSize(), Vec2(540, 960));
    // Takes effect without a step, as does the gyroscope setter above, unlike the queued pointer
    // and key events.
    Input::SetScreenSize({1080, 1920});
    EXPECT_EQ(Input::ScreenSize(), Vec2(1080, 1920));
}

}  // namespace
