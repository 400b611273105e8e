// SDL's own events through the window's handling: fingers in SDL's normalised coordinates drive
// the primary pointer as the mouse does, and a phone's trip to the background pauses the game.
// Events go in through SDL_PushEvent with only SDL's event queue started, so no display is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "support/TestSupport.h"

namespace {

using engine::Input;
using engine::Vec2;

class SdlEvents : public testing_support::WorldTest {
protected:
    SdlEvents() {
        started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        Input::SetScreenSize({1080.0f, 2400.0f});  // a tall phone screen
    }
    ~SdlEvents() override {
        if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void App(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The window reads SDL's queue, then one frame applies what it read.
    void Frame() {
        window.PumpEvents();
        Step();
    }

    bool started_ = false;
    engine::SdlWindow window;  // never opened: it only reads the event queue
};

TEST_F(SdlEvents, TheFirstFingerIsThePointerInPixelsFromTheBottomLeft) {
    ASSERT_TRUE(started_) << SDL_GetError();
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(540.0f, 1800.0f));

    // A second finger neither presses again nor moves the pointer, and its lifting releases nothing.
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f);
    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.8f);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::MousePosition(), Vec2(540.0f, 1800.0f));
    Finger(SDL_FINGERUP, 8, 0.2f, 0.8f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // The first finger moves and lifts the pointer.
    Finger(SDL_FINGERMOTION, 7, 1.0f, 0.0f);
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vec2(1080.0f, 2400.0f));
    Finger(SDL_FINGERUP, 7, 1.0f, 0.0f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 0);

    // With the first finger gone, a finger that stayed down does not take over; a new one does.
    Finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(0.0f, 0.0f));
}

TEST_F(SdlEvents, GoingToTheBackgroundPausesReleasesTheFingerAndTellsTheHandlerOnce) {
    ASSERT_TRUE(started_) << SDL_GetError();
    std::vector<bool> calls;
    window.SetBackgroundHandler([&](bool background) { calls.push_back(background); });
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    Frame();
    ASSERT_TRUE(Input::GetMouseButton(0));

    App(SDL_APP_WILLENTERBACKGROUND);
    App(SDL_APP_DIDENTERBACKGROUND);
    Frame();
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(window.HasFocus());
    EXPECT_TRUE(window.InBackground());
    EXPECT_FALSE(Input::GetMouseButton(0));  // the finger lifted while away never arrives

    // A focus event while still away does not unpause.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    Frame();
    EXPECT_FALSE(window.HasFocus());

    App(SDL_APP_WILLENTERFOREGROUND);
    App(SDL_APP_DIDENTERFOREGROUND);
    Frame();
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(window.HasFocus());
    EXPECT_FALSE(window.InBackground());

    App(SDL_APP_TERMINATING);
    Frame();
    EXPECT_TRUE(window.CloseRequested());
}

}  // namespace
