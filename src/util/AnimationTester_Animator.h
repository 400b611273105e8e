// AnimationTester_Animator: plays an animation on request, for trying out animator graphs. Play
// fires the trigger `trigger` ("Play" unless set; "Attack" on an enemy, "Prepare" on the camera
// rig). Init takes the animator of its own object when none is set. Both can be bound to a button.
//   { "type": "AnimationTester_Animator", "animator": "Camera Parent", "trigger": "Prepare" }
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

class AnimationTester_Animator : public engine::Component {
public:
    void OnCreate() override;

    void Init();
    void Play();

    engine::Animator* Target() const { return animator.Get(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Animator> animator;
    std::string trigger = "Play";
};
