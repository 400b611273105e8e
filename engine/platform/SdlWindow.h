// SdlWindow: the game's window and its OpenGL ES 3.0 context, through SDL2 (functions loaded
// with libepoxy). Mouse, touch and key events go into the input layer: the left button and the
// first finger are the primary pointer, positions in pixels from the bottom-left.
// Without a display it opens nothing (NoDisplay), unless asked to draw offscreen, which works on
// any machine with Mesa (frames for screenshots, never shown).
// The gyroscope's rate comes through SDL's sensor interface where the device has one.
// On a phone the app can go to the background: it loses focus (the frame loop pauses), the
// background handler runs at once (to save what must not be lost), and nothing is drawn until
// it comes back. Events are read on the main thread even then: SDL does not block there.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

struct WindowConfig {
    int width = 540;  // window size in points (portrait by default)
    int height = 960;
    std::string title = "Spellpath";
    bool offscreen = false;  // draw without showing a window
    bool vsync = true;
    int msaaSamples = 4;  // 0: no multisampling; falls back to none if the display refuses
    // Multisampling multiplies a software rasteriser's fragment work (Mesa's llvmpipe: 4x MSAA
    // halves the frame rate on two cores), so there it is off unless asked for.
    bool multisampleInSoftware = false;
};

enum class WindowOpenResult { Opened, NoDisplay, NoContext };

class SdlWindow final : public Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // True when a window system is reachable (an X11 or Wayland display, or a driver named in
    // SDL_VIDEODRIVER). Cheap: looks at the environment only.
    static bool DisplayAvailable();

    // Opens the window and makes its GL ES 3.0 context current. NoContext: `error` says which
    // version was asked for and what the system answered.
    WindowOpenResult Open(const WindowConfig& config, std::string& error);

    // Sees every SDL event first (the debug overlay); returning true keeps pointer events of
    // that event from the game.
    void SetEventObserver(std::function<bool(const void* sdlEvent)> observer) {
        observer_ = std::move(observer);
    }
    // Runs with true when the app goes to the background and with false when it comes back.
    void SetBackgroundHandler(std::function<void(bool background)> handler) {
        background_ = std::move(handler);
    }

    void PumpEvents() override;
    void WaitEvents(double seconds) override;
    bool CloseRequested() const override { return closeRequested_; }
    bool HasFocus() const override { return focused_; }
    bool InBackground() const override { return inBackground_; }
    glm::ivec2 DrawableSize() const override;
    bool HasGlContext() const override { return context_ != nullptr; }
    void Present() override;

    void* NativeWindow() const { return window_; }
    void* NativeContext() const { return context_; }
    bool Offscreen() const { return offscreen_; }
    int MsaaSamples() const { return msaaSamples_; }
    // The context draws on the CPU (llvmpipe, softpipe, swrast).
    bool SoftwareRenderer() const;

private:
    void Handle(const void* sdlEvent);
    bool CreateWindowAndContext(const WindowConfig& config, std::string& error);
    void Close();
    // The device's gyroscope, where it has one (phones); desktops have none and the rate stays zero.
    void OpenGyroscope();
    void ReadGyroscope();

    void SetBackground(bool background);

    std::function<bool(const void*)> observer_;
    std::function<void(bool)> background_;
    bool inBackground_ = false;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool sdlStarted_ = false;
    void* sensor_ = nullptr;  // SDL_Sensor*
    bool sensorStarted_ = false;
    bool offscreen_ = false;
    bool closeRequested_ = false;
    bool focused_ = true;
    int msaaSamples_ = 0;
};

}  // namespace engine
