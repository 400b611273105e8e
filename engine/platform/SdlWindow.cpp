// SdlWindow: SDL2 window, GL ES 3.0 context, and SDL events into the input layer.
#include "engine/platform/SdlWindow.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "engine/platform/Input.h"

namespace engine {

namespace {

// Opens an SDL window with a GL ES 3.0 context and turns SDL's event queue into input for the
// game. Open starts the video subsystem, looks for a gyroscope, creates window and context, and
// checks what the system gave; Close undoes this and also runs first in Open. PumpEvents drains
// the queue through Handle, which shows each event to the observer, converts positions to
// frame-buffer pixels and calls Input or updates the focus, background and close flags. The GL
// calls here act on the current context, so they follow a successful context creation.
SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Matches physical key positions, not the characters they type. On false `key` is left unwritten,
// so the caller must not read it.
bool MapKey(SDL_Scancode code, Key& key) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            key = Key::LeftArrow;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = Key::RightArrow;
            return true;
        case SDL_SCANCODE_UP:
            key = Key::UpArrow;
            return true;
        case SDL_SCANCODE_DOWN:
            key = Key::DownArrow;
            return true;
        case SDL_SCANCODE_SPACE:
            key = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
            key = Key::Return;
            return true;
        case SDL_SCANCODE_ESCAPE:
            key = Key::Escape;
            return true;
        case SDL_SCANCODE_F1:
            key = Key::F1;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            key = Key::Backspace;
            return true;
        default:
            return false;
    }
}

// SDL reads these attributes when a window and its context are created, so this must run before
// each attempt. They persist between attempts, which is why zero samples are set explicitly:
// otherwise a retry would ask for multisampling again.
void RequestEsContext(int msaaSamples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the GL drivers, SDL and D-Bus leak a little of their own at unload, and once
// unloaded their stacks cannot be named. Pin the drivers for the life of the program so the leak
// checker can tell their leaks from ours, and let it pass theirs.
void PinDriversForLeakReports() {
    // The static makes this run once per process. A library that is absent is just skipped, and
    // the handles are dropped because RTLD_NODELETE keeps the code mapped.
    static const bool pinned = [] {
        for (const char* lib :
             {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libGL.so.1", "libGLX.so.1",
              "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
}
#else
void PinDriversForLeakReports() {}
#endif

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer looks this function up by its exact C name, so it needs C linkage and must stay
// outside the unnamed namespace. Each line suppresses leaks whose stack matches the pattern.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libglapi.so\n"
           "leak:libX11.so\nleak:libxcb.so\nleak:libSDL2\nleak:libdbus-1.so\n";
}
#endif

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::DisplayAvailable() {
#if defined(__ANDROID__) || defined(__APPLE__) || defined(_WIN32)
    return true;
#else
    // A named driver outranks the display variables: with SDL_VIDEODRIVER=dummy and DISPLAY=:0 the
    // answer is still false.
    if (EnvSet("SDL_VIDEODRIVER")) {
        std::string_view driver = std::getenv("SDL_VIDEODRIVER");
        return driver != "offscreen" && driver != "dummy";
    }
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
#endif
}

WindowOpenResult SdlWindow::Open(const WindowConfig& config, std::string& error) {
    Close();
    offscreen_ = config.offscreen;
    if (!offscreen_ && !DisplayAvailable()) {
        error = "no display found";
        return WindowOpenResult::NoDisplay;
    }
    // The offscreen driver draws through EGL into buffers nobody shows; the hint only steers this
    // start, so a later window in the same process picks the real display again.
    if (offscreen_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Touches arrive as finger events; the copies SDL makes of them as mouse events are dropped
    // in Handle, and mouse clicks must not come back as fake fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A phone app in the background keeps reading its events (and is not drawn), so that the
    // background handler runs on the main thread before the system may end the process.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    PinDriversForLeakReports();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = std::string("no display found (") + SDL_GetError() + ")";
        return WindowOpenResult::NoDisplay;
    }
    // Set only after a successful start, since Close must balance it with exactly one
    // SDL_QuitSubSystem.
    sdlStarted_ = true;
    OpenGyroscope();

    if (!CreateWindowAndContext(config, error)) return WindowOpenResult::NoContext;
    // The renderer's name is known only once a context exists, so a software one is found by
    // opening first. On llvmpipe with the default 4 samples, the window is made, destroyed and
    // made again with 0.
    if (msaaSamples_ > 0 && !config.multisampleInSoftware && SoftwareRenderer()) {
        WindowConfig plain = config;
        plain.msaaSamples = 0;
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        SDL_DestroyWindow(AsWindow(window_));
        // Both must be null again: CreateWindowAndContext loops only while context_ is null and
        // would otherwise return true with a deleted context.
        context_ = window_ = nullptr;
        if (!CreateWindowAndContext(plain, error)) return WindowOpenResult::NoContext;
    }
    // epoxy reports major * 10 + minor, so 30 is version 3.0 and an ES 2.0 context (20) is
    // refused.
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        error = "cannot create an OpenGL ES 3.0 context: the system gave " +
                std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        Close();
        return WindowOpenResult::NoContext;
    }
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    closeRequested_ = false;
    focused_ = true;
    return WindowOpenResult::Opened;
}

// Tries at most twice: with the requested samples, then with none. On failure window_ and context_
// are both null and `error` describes the last attempt made; on success msaaSamples_ holds the
// count that was requested in the attempt that worked.
bool SdlWindow::CreateWindowAndContext(const WindowConfig& config, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
    msaaSamples_ = config.msaaSamples;
    for (int attempt = 0; attempt < 2 && !context_; ++attempt) {
        if (attempt == 1) {
            // The first attempt was already plain, so a second would only repeat it.
            if (msaaSamples_ == 0) break;
            msaaSamples_ = 0;  // the display has no multisampled ES visual: try a plain one
        }
        RequestEsContext(msaaSamples_);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
        if (!window_) {
            error = std::string("cannot create an OpenGL ES 3.0 window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(AsWindow(window_));
        if (!context_) {
            error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
            SDL_DestroyWindow(AsWindow(window_));
            window_ = nullptr;
        }
    }
    return context_ != nullptr;
}

// Asks the current context, so this window's must be current. The names are matched as substrings
// because drivers add details around them.
bool SdlWindow::SoftwareRenderer() const {
    if (!context_) return false;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view r = renderer ? renderer : "";
    return r.find("llvmpipe") != std::string_view::npos || r.find("softpipe") != std::string_view::npos ||
           r.find("swrast") != std::string_view::npos;
}

void SdlWindow::OpenGyroscope() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;  // no sensor support: the rate stays zero
    sensorStarted_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) return;
    }
}

void SdlWindow::ReadGyroscope() {
    if (!sensor_) return;
    float rate[3] = {0.0f, 0.0f, 0.0f};
    // A failed read injects nothing, so this call leaves the input layer's rate as it was.
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), rate, 3) == 0)
        Input::SetGyroRotationRateUnbiased({rate[0], rate[1], rate[2]});
}

// Releases in reverse order of dependence: sensor before its subsystem, context before window,
// both before video. Each handle and flag is cleared, so repeated calls and calls after a partly
// failed Open do nothing twice.
void SdlWindow::Close() {
    if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    sensor_ = nullptr;
    if (sensorStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    sensorStarted_ = false;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(AsWindow(window_));
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlStarted_ = false;
}

glm::ivec2 SdlWindow::DrawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    return {w, h};
}

void SdlWindow::Present() {
    if (window_) SDL_GL_SwapWindow(AsWindow(window_));
}

void SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(&e);
    ReadGyroscope();
}

void SdlWindow::WaitEvents(double seconds) {
    SDL_Event e;
    // The wait takes one event off the queue, so it must be handled here before the rest are
    // pumped. Seconds become whole milliseconds: 0.25 waits up to 250, and less than 0.001 does
    // not wait. After a timeout the gyroscope is not read.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(seconds * 1000.0))) {
        Handle(&e);
        PumpEvents();
    }
}

void SdlWindow::SetBackground(bool background) {
    // Entering the background can arrive as two events, WILLENTER and DIDENTER; this check makes
    // the handler run once per change.
    if (background == inBackground_) return;
    inBackground_ = background;
    focused_ = !background;
    if (background) Input::InjectReleaseAll();  // a finger lifted while away never arrives
    if (background_) background_(background);
}

void SdlWindow::Handle(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    const bool taken = observer_ && observer_(event);

    // SDL reports mouse positions in points from the top-left; the game wants frame-buffer pixels
    // from the bottom-left.
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(AsWindow(window_), &ww, &wh);
    glm::ivec2 drawable = DrawableSize();
    if (!window_) {
        // Without a window (events pushed in a test) the input layer's screen size stands in.
        const Vec2 screen = Input::ScreenSize();
        drawable = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }
    auto fromPoints = [&](int x, int y) {
        // With a 540x960 window and a 1080x1920 drawable both scales are 2, so point (135, 240)
        // becomes (270, 1920 - 480) = (270, 1440).
        const float sx = static_cast<float>(drawable.x) / static_cast<float>(ww > 0 ? ww : 1);
        const float sy = static_cast<float>(drawable.y) / static_cast<float>(wh > 0 ? wh : 1);
        return Vec2(static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy);
    };
    // Fingers come in SDL's normalised coordinates, 0 to 1 from the top-left of the window.
    auto fromFinger = [&](float x, float y) {
        // On a 1080x1920 drawable, (0.25, 0.25) becomes (270, 0.75 * 1920) = (270, 1440).
        return Vec2(x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y));
    };

    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closeRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                Input::InjectReleaseAll();
            }
            // A focus event in the background must not resume the game; SetBackground(false)
            // restores focus.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !inBackground_) focused_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Only the press is withheld. The release still goes through, so a press that began in
            // the game ends even if the pointer is now over the overlay.
            if (taken && e.type == SDL_MOUSEBUTTONDOWN) break;  // a click on the overlay
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::InjectPointerDown(fromPoints(e.button.x, e.button.y));
            else
                Input::InjectPointerUp(fromPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectPointerMove(fromPoints(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (taken) break;
            Input::InjectTouchDown(static_cast<int64_t>(e.tfinger.fingerId),
                                   fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            Input::InjectTouchMove(static_cast<int64_t>(e.tfinger.fingerId),
                                   fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            Input::InjectTouchUp(static_cast<int64_t>(e.tfinger.fingerId),
                                 fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys make SDL send repeated downs; only the real change is passed on.
            if (e.key.repeat) break;
            Key key;
            if (MapKey(e.key.keysym.scancode, key)) Input::InjectKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace engine
