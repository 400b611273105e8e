// WindowRunner: the windowed frame loop: open the window and its GL ES 3.0 context, step the
// world with the real clock (vsync, and the target frame rate when one is set), draw in the
// render phase, save a screenshot after the last frame. While the window is out of focus the
// game is paused: no frames are stepped and time stands still.
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
class Window;
}  // namespace engine

struct WindowOptions {
    int width = 540;  // portrait phone proportions by default
    int height = 960;
    long long frames = -1;   // -1: until the window is closed or shouldStop says so
    std::string screenshot;  // PNG written after the last frame; empty: none
    std::string title = "Spellpath";
    bool offscreen = false;  // draw without showing a window (also chosen for screenshots without a display)
    bool vsync = true;
    // > 0: every frame steps the game by this many seconds whatever the clock says, as a headless
    // run does (offscreen screenshots and tests that look at a given moment); 0: the real clock.
    double fixedDelta = 0.0;
    int msaaSamples = 4;  // on GPUs; software rasterisers draw without (see WindowConfig)
    // Runs when the app goes to the background (true) and comes back (false); the sound output
    // is held meanwhile.
    std::function<void(bool background)> onBackground;
};

// RunWindowed's answer when there is no display: the caller says so and runs headless.
inline constexpr int kNoDisplay = -1;

// 0 when done; 2 when no GL ES 3.0 context can be made (the message names the version asked
// for) or the screenshot cannot be written; kNoDisplay without a display (nothing printed).
int RunWindowed(engine::World& world, const WindowOptions& options, const std::function<bool()>& shouldStop);

struct WindowLoopResult {
    long long frames = 0;  // frames stepped
    bool closed = false;   // the window asked to close
};

// The loop on any window. `repaint` draws the current state again while paused (no step);
// `beforePresent(last)` runs after each stepped frame, before it is shown, with last = true for
// the final frame (frame limit reached or shouldStop said so). With `fixedDelta` > 0 each frame
// steps by that much instead of the time that passed.
WindowLoopResult RunWindowLoop(engine::World& world, engine::Window& window, long long frames,
                               const std::function<bool()>& shouldStop, const std::function<void()>& repaint,
                               const std::function<void(bool last)>& beforePresent, double fixedDelta = 0.0);
