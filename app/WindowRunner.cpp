// WindowRunner: window, renderer, overlay and the real-clock frame loop.
#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"

namespace {
using Clock = std::chrono::steady_clock;
// There is no earlier frame to measure from, so the first one is given this length.
constexpr double kFirstFrameDelta = 1.0 / 60.0;
constexpr double kPausedWaitSeconds = 0.1;
}  // namespace

WindowLoopResult RunWindowLoop(engine::World& world, engine::Window& window, long long frames,
                               const std::function<bool()>& shouldStop, const std::function<void()>& repaint,
                               const std::function<void(bool last)>& beforePresent, double fixedDelta) {
    WindowLoopResult result;
    // Backdating the start makes the first measured delta about 16.7 ms; starting from now would
    // give a step of nearly zero.
    auto last = Clock::now() -
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFirstFrameDelta));
    // Paused turns do not add to result.frames, so a limit counts stepped frames only. With a
    // limit of 0 the body never runs and beforePresent is never called.
    while (frames < 0 || result.frames < frames) {
        window.PumpEvents();
        // Leaving here skips beforePresent, so after a close no call with last = true has been
        // made; RunWindowed makes up for that after the loop.
        if (window.CloseRequested()) {
            result.closed = true;
            break;
        }
        if (!window.HasFocus()) {
            // Paused: keep the picture, wait for the focus to come back, and let the pause pass
            // unseen by the game's clock. In the background there is nothing to draw on.
            if (!window.InBackground()) {
                if (repaint) repaint();
                window.Present();
            }
            window.WaitEvents(kPausedWaitSeconds);
            // Restarted on every paused turn: after 30 s out of focus the next delta covers only
            // the time since the latest wait, not the 30 s.
            last = Clock::now();
            continue;
        }
        const glm::ivec2 size = window.DrawableSize();
        engine::Input::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
        const auto frameStart = Clock::now();
        // A stall (a dragged window, a debugger) must not become one huge step of the game.
        const double delta = fixedDelta > 0.0
                                 ? fixedDelta
                                 : std::min(std::chrono::duration<double>(frameStart - last).count(),
                                            static_cast<double>(world.Clock().maximumDelta));
        // The real start is kept even when delta was capped, so the excess is dropped rather than
        // caught up: with a maximum of 0.1, a 2 s stall steps 0.1 and the other 1.9 s are lost.
        last = frameStart;
        world.Step(delta);
        ++result.frames;
        // Asked once per frame, after the step, so the frame that ends the run is still drawn and
        // presented before the loop breaks.
        const bool stop = shouldStop && shouldStop();
        // The count must already include this frame: with a limit of 3, the third turn compares 3
        // >= 3 and passes true. It has to come before Present, since the back buffer's content is
        // not reliable after a swap.
        if (beforePresent) beforePresent(stop || (frames >= 0 && result.frames >= frames));
        window.Present();
        if (stop) break;
        // Read anew each frame, so a change made by the game takes effect at once. The deadline
        // counts from frameStart: at 30 per second, a frame that took 10 ms sleeps about 23 ms,
        // and one already late does not sleep. Zero or less adds no wait.
        const int target = world.Clock().targetFrameRate;
        if (target > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(1.0 / target)));
    }
    return result;
}

int RunWindowed(engine::World& world, const WindowOptions& options, const std::function<bool()>& shouldStop) {
    engine::SdlWindow window;
    engine::WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.title = options.title;
    config.vsync = options.vsync;
    config.msaaSamples = options.msaaSamples;
    // A screenshot needs no one to look at the window: without a display, draw offscreen.
    config.offscreen =
        options.offscreen || (!options.screenshot.empty() && !engine::SdlWindow::DisplayAvailable());
    std::string error;
    // Opening comes before audio and renderer are touched, so these early returns have nothing to
    // undo.
    switch (window.Open(config, error)) {
        case engine::WindowOpenResult::NoDisplay:
            return kNoDisplay;
        case engine::WindowOpenResult::NoContext:
            std::fprintf(stderr, "spellpath: %s\n", error.c_str());
            return 2;
        case engine::WindowOpenResult::Opened:
            break;
    }
    const glm::ivec2 size = window.DrawableSize();
    engine::Input::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    engine::Audio& audio = world.GetModule<engine::Audio>();
    audio.OpenDevice();  // without one the game plays on silent (the log says so once)
    window.SetBackgroundHandler([&audio, &options](bool background) {
        audio.SetPaused(background);
        if (options.onBackground) options.onBackground(background);
    });

    engine::SceneRenderer& renderer = world.GetModule<engine::SceneRenderer>();
    if (!renderer.Attach(error)) {
        std::fprintf(stderr, "spellpath: the renderer cannot run on this OpenGL ES 3.0 context: %s\n",
                     error.c_str());
        return 2;
    }
    engine::DebugOverlay overlay;
    // A failed overlay does not end the run; overlayOn is kept so that the teardown undoes only
    // what was set up.
    const bool overlayOn = overlay.Init(window.NativeWindow(), window.NativeContext(), error);
    if (overlayOn) {
        renderer.AddPass(&overlay);
        window.SetEventObserver([&overlay](const void* e) { return overlay.ProcessEvent(e); });
    } else {
        engine::Log::Warning("DEBUG: the overlay is off for this run: " + error);
    }

    int code = 0;
    bool captured = false;
    // Reads the pixels of the frame just drawn, so it must run after a render and before the next
    // Present.
    auto capture = [&] {
        const glm::ivec2 vp = renderer.Viewport();
        std::string writeError;
        if (engine::Screenshot::WritePng(options.screenshot, vp.x, vp.y, renderer.ReadPixels(), writeError)) {
            engine::Log::Info("screenshot saved to " + options.screenshot);
        } else {
            std::fprintf(stderr, "spellpath: --screenshot %s: %s\n", options.screenshot.c_str(),
                         writeError.c_str());
            code = 2;
        }
        // Set after a failed write too, so the fallback below does not try a second time.
        captured = true;
    };
    RunWindowLoop(
        world, window, options.frames, shouldStop, [&] { renderer.Render(); },
        [&](bool last) {
            if (last && !options.screenshot.empty()) capture();
        },
        options.fixedDelta);
    // Closed early: the last frame is no longer in the buffer, so draw the final state once more.
    if (!options.screenshot.empty() && !captured) {
        // Also reached when the frame limit is 0. Nothing is presented between this draw and the
        // read.
        renderer.Render();
        capture();
    }

    // Both callbacks hold references to locals or to the caller's options, so they are cleared
    // first. The overlay leaves the renderer before it shuts down, and the renderer detaches while
    // the window, destroyed on return, still exists.
    window.SetEventObserver(nullptr);
    window.SetBackgroundHandler(nullptr);
    audio.CloseDevice();
    if (overlayOn) {
        renderer.RemovePass(&overlay);
        overlay.Shutdown();
    }
    renderer.Detach();
    return code;
}
