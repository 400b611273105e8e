// Input: the pointer, the keys and the gyroscope as game code polls them, once per frame.
//
// The window, tests and the autoplay bot feed events through the Inject functions; they are
// queued and applied at the start of the next frame's input phase, so "went down this frame"
// means exactly that frame. Within one frame each control changes state at most once: an event
// that would press or release the same button or key a second time waits, with everything
// queued after it, for the following frame (a down and an up injected together give one frame
// with the button down and one with it up, never a press that no frame saw).
// The primary pointer is the left mouse button or the first touch. Positions are pixels from
// the bottom-left corner of the screen, +y up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/math/Space.h"

namespace engine {

// The keys the game uses: arrows and space stand in for swipes and a touch, F1 shows the debug
// log window. An arrow or space going down (while the pointer is up) makes the primary pointer
// press at the centre of the screen and, a frame later, release 300 px away in the arrow's
// direction (space: at the centre), so keys go through the same swipe classification as a finger.
enum class Key { LeftArrow, RightArrow, UpArrow, DownArrow, Space, Return, Escape, F1, Backspace };
inline constexpr int kKeyCount = 9;

class Input : public WorldModule {
public:
    explicit Input(World& world);

    // The input of the current world (made on first use).
    static Input& Current();

    // Polling. Only button 0, the primary pointer, exists; other buttons read as up.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    // Fingers on the screen (0 with a mouse).
    static int TouchCount();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // The gyroscope. Desktops have none: the attitude is the identity and the rate zero unless a
    // test sets them.
    static Quat GyroAttitude();
    static void SetGyroAttitude(const Quat& attitude);
    // Radians per second about the device's axes, with the drift taken out. The window feeds it
    // from the device's gyroscope where there is one.
    static Vec3 GyroRotationRateUnbiased();
    static void SetGyroRotationRateUnbiased(const Vec3& rate);
    static bool GyroEnabled();
    static void SetGyroEnabled(bool enabled);

    // The window's drawable size in pixels; headless, a settable size (540 x 960 by default).
    static Vec2 ScreenSize();
    static void SetScreenSize(const Vec2& size);

    // Injection (queued; applied in the next input phase).
    static void InjectPointerDown(const Vec2& position);
    static void InjectPointerMove(const Vec2& position);
    static void InjectPointerUp(const Vec2& position);
    // Touches by finger id; the first finger down while the pointer is up drives the pointer.
    static void InjectTouchDown(int64_t finger, const Vec2& position);
    static void InjectTouchMove(int64_t finger, const Vec2& position);
    static void InjectTouchUp(int64_t finger, const Vec2& position);
    static void InjectKey(Key key, bool down);
    // Typed text (UTF-8), as the window's text input delivers it; read back with TextInput()
    // in the frame that applies it.
    static void InjectText(const std::string& utf8);
    // The text typed this frame (empty when none).
    static const std::string& TextInput();
    // Forgets the held state of every control, as when the window loses focus (a release
    // outside the window would never arrive). Queued like the other events.
    static void InjectReleaseAll();

    void OnInput() override;
    size_t QueuedEventCount() const { return queue_.size() - head_; }

private:
    enum class EventType {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Key,
        Text,
        ReleaseAll
    };
    struct QueuedEvent {
        EventType type;
        Vec2 position{0.0f};
        int64_t finger = 0;
        Key key = Key::Space;
        bool down = false;  // (the text of a Text event waits in texts_, in order)
    };
    struct Finger {
        int64_t id;
        Vec2 position;
    };

    // Applies the queue once per frame, whichever comes first: this module's input phase or a
    // poll from a module that runs before it.
    void Refresh();
    void ApplyQueue();
    void ApplyTaps();
    // False when the event has to wait for the next frame.
    bool Apply(const QueuedEvent& e);
    bool SetPointer(bool down, const Vec2& position);
    void Push(const QueuedEvent& e) { queue_.push_back(e); }

    // Queues read from the front index on: a long backlog costs each frame only the events it
    // applies, never a copy of what waits. The applied front is dropped once it is at least half
    // of the queue, so each event is moved at most a few times over its life.
    std::vector<QueuedEvent> queue_;
    size_t head_ = 0;
    std::vector<QueuedEvent> taps_;  // pointer steps of key taps, in order
    size_t tapHead_ = 0;
    std::vector<std::string> texts_;  // of the queued Text events, in order
    size_t textHead_ = 0;
    bool tapHolds_ = false;  // the pointer is held by a key tap
    uint64_t refreshedFrame_ = 0;

    bool pointerHeld_ = false;
    bool pointerDown_ = false;  // went down this frame
    bool pointerUp_ = false;    // went up this frame
    bool pointerChanged_ = false;
    Vec2 pointerPosition_{0.0f};
    int64_t primaryFinger_ = -1;
    bool primaryIsTouch_ = false;
    std::vector<Finger> fingers_;

    std::array<bool, kKeyCount> keyHeld_{};
    std::array<bool, kKeyCount> keyDown_{};
    std::array<bool, kKeyCount> keyUp_{};
    std::array<bool, kKeyCount> keyChanged_{};
    std::string typed_;

    Quat gyroAttitude_ = IdentityQuat();
    Vec3 gyroRate_{0.0f};
    bool gyroEnabled_ = false;
    Vec2 screenSize_{540.0f, 960.0f};
};

}  // namespace engine
