// EnemyHealthController: the health of a single enemy. When it runs out the enemy dies, the
// level is told and the bar goes.
#pragma once

#include "enemies/TargetHealth.h"

namespace engine {
class Collider;
}

class EnemyController;

class EnemyHealthController : public TargetHealth {
public:
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Fall() override;

private:
    engine::Ref<EnemyController> enemyController;
    engine::Ref<engine::Collider> myCollider;
};
