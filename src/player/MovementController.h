// MovementController: changes the path speed smoothly, always by tweens eased by `curve`: up to
// the walking speed (10), down to a standstill, or up to the dash speed of a jump (25). The
// character stands still from its first frame until the first touch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class TypeRegistry;
}

class PlayerPathFollow;

class MovementController : public engine::Component {
public:
    static engine::Ref<MovementController> Instance;

    // Tweens the follower's speed to the walking speed in `duration` seconds.
    void SlowSpeed(float duration);
    // Tweens it to 0.
    void Stop(float duration);
    // Cuts off the running speed tween and the camera's turn, then tweens the speed to the dash
    // speed.
    void Jump(float duration);

    void OnCreate() override;
    void Start() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void SpeedTo(float target, float duration);
    void EndLevel(bool);

    engine::Ref<PlayerPathFollow> _pathFollower;
    float _slowSpeed = 10.0f;
    float _jumpSpeed = 25.0f;
    engine::AnimationCurve curve;
    bool subscribed_ = false;
};
