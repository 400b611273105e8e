// AnimationTester_Legacy: plays an object's default animation from its start on request: the
// default state of the animator's graph, entered again with the graph's default parameters.
// Init takes the animator of its own object when none is set. Both can be bound to a button.
//   { "type": "AnimationTester_Legacy", "anim": "Body" }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

class AnimationTester_Legacy : public engine::Component {
public:
    void OnCreate() override;

    void Init();
    void Play();

    engine::Animator* Target() const { return anim.Get(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Animator> anim;
};
