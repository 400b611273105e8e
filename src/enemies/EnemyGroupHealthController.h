// EnemyGroupHealthController: the shared health of an enemy group. When it runs out every
// member dies at once, each raising its own encounter event (members are counted one by one by
// the zone and the level), and the group stops.
#pragma once

#include "enemies/TargetHealth.h"

namespace engine {
class Collider;
}

class EnemyController;
class EnemyGroupController;

class EnemyGroupHealthController : public TargetHealth {
public:
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Fall() override;

private:
    engine::Ref<EnemyController> enemyController;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<EnemyGroupController> enemyGroupController;
};
