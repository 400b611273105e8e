// FollowPosition: keeps its object at a fixed offset from a target's position, without taking the
// target's rotation. The camera rig rides along with the character this way, so the rig's own
// turns (to the view points) are its own, and the character can turn or fall over in front of it.
// The offset is the one the two objects have at the first frame. Runs after the character's walk.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Space.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

class FollowPosition : public engine::Component {
public:
    void Start() override;
    void Update() override;
    int ExecutionOrder() const override { return 100; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 offset_{0.0f};
};
