// AutoPlayer: plays a level through the input layer as a player would. It taps once to start
// the walk; in an encounter it reads the current target, works out the element that counters
// it (a wall takes any), waits until the character faces it (fire and ice fly straight ahead)
// and the cooldown is over, and presses the arrow key whose swipe casts that element. It sees
// the game only through what a player sees and acts only by injecting input, so a run with it
// is an ordinary run. Call Step() once after every frame.
// Depends on: engine core and platform (Input), player (PlayerViewController, LaunchController,
// PlayerController), enemies (the element enemies, groups, walls).
#pragma once

#include "engine/core/Ref.h"
#include "engine/platform/Input.h"

class LaunchController;
class PlayerController;
class PlayerViewController;

namespace engine {
class SceneObject;
}

class AutoPlayer {
public:
    // The largest angle, in degrees, between the character's facing and its target at which
    // fire or ice is cast.
    static constexpr float kAimDegrees = 4.0f;
    // Frames between two presses: a swipe is reported when the pointer is released, a frame after
    // the press, so a new press waits until the last one has been seen.
    static constexpr int kFramesBetweenPresses = 3;

    enum class Counter { None, Fire, Ice, Earth, Any };
    // The element that counters the target on `target` (Any for a wall, None when it is no target).
    static Counter CounterOf(const engine::SceneObject& target);
    // The arrow key whose swipe casts the element.
    static engine::Key KeyFor(Counter element);

    void Step();

    int Presses() const { return presses_; }

private:
    void Press(engine::Key key);
    bool FindPlayer();

    engine::Ref<PlayerController> player_;
    engine::Ref<PlayerViewController> view_;
    engine::Ref<LaunchController> launch_;
    bool tapped_ = false;
    int wait_ = 0;
    int presses_ = 0;
};
