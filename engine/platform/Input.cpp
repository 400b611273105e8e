// Input: the per-frame pointer, key and gyroscope state, fed by queued events.
#include "engine/platform/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
// The enum value is the index into the per-key arrays, so a key added to the enum needs kKeyCount
// raised with it.
int KeyIndex(Key key) {
    return static_cast<int>(key);
}

// Drops the first `head` entries of `queue` once they are at least half of it (all of it:
// clear, keeping the storage), and moves `head` back accordingly.
template <typename T>
void DropApplied(std::vector<T>& queue, size_t& head) {
    // With 10 entries, 4 applied ones stay (8 < 10) and 5 are dropped. No more entries are shifted
    // than are removed, which keeps the cost per event small.
    if (head == 0 || head * 2 < queue.size()) return;
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
}

// Desktop stand-ins for a finger: an arrow is a press at the centre of the screen and a release
// 300 px away in its direction, space a tap at the centre.
bool KeyTap(Key key, Vec2& movement) {
    constexpr float kTravel = 300.0f;
    switch (key) {
        case Key::LeftArrow:
            movement = {-kTravel, 0.0f};
            return true;
        case Key::RightArrow:
            movement = {kTravel, 0.0f};
            return true;
        case Key::UpArrow:
            movement = {0.0f, kTravel};
            return true;
        case Key::DownArrow:
            movement = {0.0f, -kTravel};
            return true;
        case Key::Space:
            movement = {0.0f, 0.0f};
            return true;
        default:
            return false;
    }
}
}  // namespace

Input::Input(World& world) : WorldModule(world) {
    queue_.reserve(64);
    taps_.reserve(16);
    fingers_.reserve(10);
}

Input& Input::Current() {
    return World::Current()->GetModule<Input>();
}

void Input::OnInput() {
    Refresh();
}

void Input::Refresh() {
    const uint64_t frame = world_.FrameCount();
    if (refreshedFrame_ == frame) return;
    // Stamped before the queue is applied, so later polls in the same frame return at once and see
    // the same state.
    refreshedFrame_ = frame;
    ApplyQueue();
}

void Input::ApplyQueue() {
    // Only what describes this one frame is cleared; the held flags and the pointer position carry
    // over.
    pointerDown_ = pointerUp_ = pointerChanged_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    keyChanged_.fill(false);
    typed_.clear();
    // Events injected while we apply (none today) queue behind what waits.
    while (head_ < queue_.size()) {
        // A copy, because a push to queue_ could move its storage and leave a reference dangling.
        const QueuedEvent e = queue_[head_];
        // Read before Apply, which overwrites it. A repeated "down" for a key already held must
        // not start another tap.
        const bool keyWasHeld = e.type == EventType::Key && keyHeld_[KeyIndex(e.key)];
        if (!Apply(e)) break;  // it and everything behind it wait for the next frame
        ++head_;
        // An arrow or space that went down makes the primary pointer tap (see ApplyTaps).
        Vec2 movement{0.0f};
        if (e.type == EventType::Key && e.down && !keyWasHeld && KeyTap(e.key, movement)) {
            // On a 540 x 960 screen the right arrow presses at (270, 480) and releases at (570,
            // 480). The release may lie outside the screen; nothing clamps it, so the swipe keeps
            // its full length.
            const Vec2 centre = screenSize_ * 0.5f;
            taps_.push_back({EventType::PointerDown, centre});
            taps_.push_back({EventType::PointerUp, centre + movement});
        }
    }
    DropApplied(queue_, head_);
    DropApplied(texts_, textHead_);
    ApplyTaps();
}

// Key taps come after the real events of the frame and never hold them up: a tap whose press
// finds the pointer already held (a finger or the mouse) is dropped, and each step of a tap
// waits for a frame in which the pointer has not changed yet (so taps of keys pressed together
// follow one another).
void Input::ApplyTaps() {
    // Something other than the tap's own release, such as a mouse-up or ReleaseAll, may have let
    // the pointer go since the last frame.
    if (!pointerHeld_) tapHolds_ = false;
    while (tapHead_ < taps_.size()) {
        const QueuedEvent& e = taps_[tapHead_];
        const bool press = e.type == EventType::PointerDown;
        if (press && pointerHeld_ && !tapHolds_) {
            // Both steps go together: a release left behind would lift the finger or mouse button
            // that holds the pointer.
            tapHead_ = std::min(tapHead_ + 2, taps_.size());  // the press and its release
            continue;
        }
        // Left and right pressed together, with no other pointer events, take four frames: press,
        // release, press, release.
        if (!SetPointer(press, e.position)) break;
        // A press made by a key does not count as a touch, so mouse events are not shut out while
        // it lasts.
        if (press) primaryIsTouch_ = false;
        tapHolds_ = press;
        ++tapHead_;
    }
    DropApplied(taps_, tapHead_);
}

bool Input::SetPointer(bool down, const Vec2& position) {
    // No change of state, only of place, so it never has to wait and raises no down or up flag.
    if (down == pointerHeld_) {
        pointerPosition_ = position;
        return true;
    }
    // Nothing has been altered at this point, so the caller can offer the same step again next
    // frame.
    if (pointerChanged_) return false;
    pointerChanged_ = true;
    pointerHeld_ = down;
    (down ? pointerDown_ : pointerUp_) = true;
    pointerPosition_ = position;
    return true;
}

// An event that returns false is applied again from the start next frame, so each case must decide
// to wait before it changes anything. True also covers events that are ignored.
bool Input::Apply(const QueuedEvent& e) {
    switch (e.type) {
        case EventType::PointerDown:
            if (pointerHeld_ && primaryIsTouch_) return true;  // a finger already drives the pointer
            if (!SetPointer(true, e.position)) return false;
            primaryIsTouch_ = false;
            return true;
        case EventType::PointerMove:
            // While a finger holds the pointer, mouse moves are swallowed so that they cannot pull
            // it away.
            if (!primaryIsTouch_ || !pointerHeld_) pointerPosition_ = e.position;
            return true;
        case EventType::PointerUp:
            if (primaryIsTouch_) return true;
            return SetPointer(false, e.position);
        case EventType::TouchDown: {
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == e.finger; });
            // A second finger is tracked but does not drive the pointer. When the driving finger
            // lifts, those still down do not take over; the next new touch does.
            const bool becomesPrimary = !pointerHeld_ && primaryFinger_ < 0;
            if (becomesPrimary && pointerChanged_) return false;
            // A repeated down for a known id only moves that finger, so TouchCount() does not
            // count it twice.
            if (it == fingers_.end())
                fingers_.push_back({e.finger, e.position});
            else
                it->position = e.position;
            if (becomesPrimary) {
                // Cannot be refused: the pointer is up and the check above made sure it has not
                // changed this frame.
                SetPointer(true, e.position);
                primaryFinger_ = e.finger;
                primaryIsTouch_ = true;
            }
            return true;
        }
        case EventType::TouchMove:
            for (Finger& f : fingers_) {
                if (f.id == e.finger) f.position = e.position;
            }
            if (e.finger == primaryFinger_) pointerPosition_ = e.position;
            return true;
        case EventType::TouchUp:
            if (e.finger == primaryFinger_) {
                if (!SetPointer(false, e.position)) return false;
                primaryFinger_ = -1;
                primaryIsTouch_ = false;
            }
            // Runs for every finger, driving or not; an id that is not in the list removes
            // nothing.
            std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.finger; });
            return true;
        case EventType::Key: {
            const int k = KeyIndex(e.key);
            // Key repeats and stray releases end here. They are tested before the wait below, so
            // they never hold up the queue.
            if (keyHeld_[k] == e.down) return true;
            // A down and an up queued together are split here: the up waits, and the key reads as
            // held for one frame.
            if (keyChanged_[k]) return false;
            keyChanged_[k] = true;
            keyHeld_[k] = e.down;
            (e.down ? keyDown_[k] : keyUp_[k]) = true;
            return true;
        }
        case EventType::Text:
            // Each Text event takes the next string, so texts_ and the queue must advance in step.
            // Several in one frame are joined: "a" and "b" give "ab".
            typed_ += texts_[textHead_++];
            return true;
        case EventType::ReleaseAll: {
            // All the checks come before the first release, so that everything is let go in one
            // frame and no control skips the frame that shows its press.
            if (pointerHeld_ && pointerChanged_) return false;
            for (int k = 0; k < kKeyCount; ++k) {
                if (keyHeld_[k] && keyChanged_[k]) return false;
            }
            if (pointerHeld_) SetPointer(false, pointerPosition_);
            // Tap steps still waiting go as well; otherwise a pending press or release would reach
            // the pointer after everything was let go.
            taps_.clear();
            tapHead_ = 0;
            primaryFinger_ = -1;
            primaryIsTouch_ = false;
            fingers_.clear();
            for (int k = 0; k < kKeyCount; ++k) {
                if (!keyHeld_[k]) continue;
                keyHeld_[k] = false;
                // Let-go keys report a normal key-up, so code that waits for GetKeyUp is not left
                // hanging.
                keyUp_[k] = keyChanged_[k] = true;
            }
            return true;
        }
    }
    return true;
}

// --- polling -------------------------------------------------------------------------------

bool Input::GetMouseButtonDown(int button) {
    Input& in = Current();
    in.Refresh();
    return button == 0 && in.pointerDown_;
}

bool Input::GetMouseButton(int button) {
    Input& in = Current();
    in.Refresh();
    return button == 0 && in.pointerHeld_;
}

bool Input::GetMouseButtonUp(int button) {
    Input& in = Current();
    in.Refresh();
    return button == 0 && in.pointerUp_;
}

Vec2 Input::MousePosition() {
    Input& in = Current();
    in.Refresh();
    return in.pointerPosition_;
}

int Input::TouchCount() {
    Input& in = Current();
    in.Refresh();
    return static_cast<int>(in.fingers_.size());
}

bool Input::GetKey(Key key) {
    Input& in = Current();
    in.Refresh();
    return in.keyHeld_[KeyIndex(key)];
}

bool Input::GetKeyDown(Key key) {
    Input& in = Current();
    in.Refresh();
    return in.keyDown_[KeyIndex(key)];
}

bool Input::GetKeyUp(Key key) {
    Input& in = Current();
    in.Refresh();
    return in.keyUp_[KeyIndex(key)];
}

Quat Input::GyroAttitude() {
    // The gyroscope and the screen size bypass the queue: a set value is readable at once, even in
    // the middle of a frame.
    return Current().gyroAttitude_;
}
void Input::SetGyroAttitude(const Quat& attitude) {
    // Normalised so that readers can use it as a pure rotation, whatever length was passed in.
    Current().gyroAttitude_ = glm::normalize(attitude);
}
Vec3 Input::GyroRotationRateUnbiased() {
    return Current().gyroRate_;
}
void Input::SetGyroRotationRateUnbiased(const Vec3& rate) {
    Current().gyroRate_ = rate;
}
bool Input::GyroEnabled() {
    return Current().gyroEnabled_;
}
void Input::SetGyroEnabled(bool enabled) {
    Current().gyroEnabled_ = enabled;
}

Vec2 Input::ScreenSize() {
    return Current().screenSize_;
}
void Input::SetScreenSize(const Vec2& size) {
    // At least one pixel each way, so a window reported as 0 x 0 gives 1 x 1 and dividing by the
    // size stays possible.
    Current().screenSize_ = glm::max(size, Vec2(1.0f));
}

// --- injection -----------------------------------------------------------------------------

void Input::InjectPointerDown(const Vec2& p) {
    Current().Push({EventType::PointerDown, p});
}
void Input::InjectPointerMove(const Vec2& p) {
    Current().Push({EventType::PointerMove, p});
}
void Input::InjectPointerUp(const Vec2& p) {
    Current().Push({EventType::PointerUp, p});
}
void Input::InjectTouchDown(int64_t finger, const Vec2& p) {
    Current().Push({EventType::TouchDown, p, finger});
}
void Input::InjectTouchMove(int64_t finger, const Vec2& p) {
    Current().Push({EventType::TouchMove, p, finger});
}
void Input::InjectTouchUp(int64_t finger, const Vec2& p) {
    Current().Push({EventType::TouchUp, p, finger});
}
void Input::InjectKey(Key key, bool down) {
    QueuedEvent e{EventType::Key};
    e.key = key;
    e.down = down;
    Current().Push(e);
}
void Input::InjectText(const std::string& utf8) {
    QueuedEvent e{EventType::Text};
    Input& in = Current();
    // Text and event are pushed as a pair; an event without its string would shift every later
    // text by one.
    in.texts_.push_back(utf8);
    in.Push(e);
}
const std::string& Input::TextInput() {
    Input& in = Current();
    in.Refresh();
    // The reference is to the live buffer, which the next frame's refresh clears; copy it to keep
    // the text.
    return in.typed_;
}
void Input::InjectReleaseAll() {
    Current().Push({EventType::ReleaseAll});
}

}  // namespace engine
