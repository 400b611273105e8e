// AutoPlayer: plays the game through the input layer as a person would, with a finger on the
// screen. It taps the play area to start the walk; in an encounter it reads the current target,
// asks the counter rule for the element that counters it (a group member as its group; a wall
// takes any), or takes the one a tutorial hint on screen asks for, waits until the character
// faces the target (fire and ice fly straight ahead) and the cooldown is over, and swipes: the
// pointer goes down, moves over a few frames and comes up where the swipe rule reports the
// wanted direction. When a result panel shows, it taps the panel's button where it lies on the
// screen, once the button can be pressed and nothing covers it. It sees the game only through
// what a player sees and acts only by injecting pointer input, so a run with it is an ordinary
// run (and --record captures it). Call Step() once after every frame; it injects at most one
// pointer event per frame.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Space.h"
#include "input/InputSystem.h"

class LaunchController;
class PlayerController;
class PlayerViewController;

namespace engine {
class Button;
class Transform;
class SceneObject;
}  // namespace engine

namespace Vendrel::UI {
class TutorialController;
}

class AutoPlayer {
public:
    using SwipeDirection = InputSystem::SwipeDirection;

    // The largest angle, in degrees, between the character's facing and its target at which
    // fire or ice is cast.
    static constexpr float kAimDegrees = 4.0f;
    // Pointer moves between the press and the release of a swipe (one per frame).
    static constexpr int kSwipeMoves = 3;
    // Frames of rest after each gesture, so that the game has seen it (and started the cooldown)
    // before the next one is considered.
    static constexpr int kFramesAfterGesture = 2;

    enum class Counter { None, Fire, Ice, Earth, Any };
    // The element that counters the target on `target` (Any for a wall, None when it is no target).
    static Counter CounterOf(const engine::SceneObject& target);
    // The swipe that casts the element (a wall's Any is fire).
    static SwipeDirection SwipeFor(Counter element);
    // Where a finger pressed at `from` is released for the swipe rule to report `direction` (and
    // nothing else), kept on a screen of `screen` pixels.
    static void SwipePath(SwipeDirection direction, engine::Vec2 screen, engine::Vec2& from,
                          engine::Vec2& to);

    void Step();

    int Taps() const { return taps_; }
    int Swipes() const { return swipes_; }
    int ButtonPresses() const { return buttonPresses_; }
    int Presses() const { return taps_ + swipes_ + buttonPresses_; }

private:
    // A press, moves and a release of the primary pointer, one event per frame.
    struct Gesture {
        engine::Vec2 from{0.0f};
        engine::Vec2 to{0.0f};
        int moves = 0;
        int step = -1;  // -1: no gesture under way
    };

    // True when the character of the level is known and ready; a newly found one gets a few
    // frames first.
    bool FindPlayer();
    void FindMenu();
    void Start(engine::Vec2 from, engine::Vec2 to, int moves);
    void Continue();
    // A point where a tap reaches the play area (nothing on top of it); false when there is none.
    bool PlayAreaPoint(engine::Vec2& point) const;
    // True while a result panel is on screen; taps its button once it can be pressed.
    bool HandleResultPanel();
    // Where the button sits on the screen, when a tap there would reach it.
    static bool ButtonCentre(engine::Button& button, engine::Vec2& centre);
    // The element a tutorial hint on screen asks for, or None.
    Counter HintedElement() const;
    bool Facing(const engine::Transform& target) const;

    engine::Ref<PlayerController> player_;
    engine::Ref<PlayerViewController> view_;
    engine::Ref<LaunchController> launch_;
    engine::Ref<Vendrel::UI::TutorialController> tutorial_;
    engine::Ref<engine::SceneObject> winPanel_, losePanel_;
    engine::Ref<engine::Button> winButton_, loseButton_;
    bool menuLooked_ = false;
    Gesture gesture_;
    bool tapped_ = false;
    int wait_ = 0;
    int taps_ = 0;
    int swipes_ = 0;
    int buttonPresses_ = 0;
};
