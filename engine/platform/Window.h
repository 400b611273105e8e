// Window: what the frame loop needs from the machine's window: this frame's events fed into the
// input layer, focus and close requests, the drawable size, and presenting a drawn frame.
// SdlWindow is the real one; NullWindow stands in where there is no display (tests, headless).
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Window {
public:
    virtual ~Window() = default;

    // Moves the platform's pending events into the current world's Input (as injected events).
    virtual void PumpEvents() = 0;
    // Sleeps until an event arrives or `seconds` have passed (the loop waits so while paused).
    virtual void WaitEvents(double seconds) = 0;
    virtual bool CloseRequested() const = 0;
    virtual bool HasFocus() const = 0;
    // The app is in the background (a phone's home screen): no drawing until it comes back.
    virtual bool InBackground() const { return false; }
    // Pixels of the frame buffer (may exceed the window's size in points on high-density screens).
    virtual glm::ivec2 DrawableSize() const = 0;
    virtual bool HasGlContext() const = 0;
    // Shows the frame drawn since the last call.
    virtual void Present() = 0;
};

}  // namespace engine
