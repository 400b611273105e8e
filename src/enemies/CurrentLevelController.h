// CurrentLevelController: the level's own counter of targets. It listens to the encounter
// events from before any target registers (it runs ahead of every other component in the start
// phase) and declares the level won when none of the level's targets is left. Because it
// subscribes before any zone does, it sees each death first: the win goes out before the stage
// end of the last zone.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class CurrentLevelController : public engine::Component {
public:
    // Ahead of the level's targets, which register at their first frame.
    static constexpr int kExecutionOrder = -1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void Start() override;
    void OnRemove() override;
    void EnemiesGame(bool status);

    int EnemiesCount() const { return enemiesCount; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    int enemiesCount = 0;
    bool subscribed_ = false;
};
