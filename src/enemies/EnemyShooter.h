// EnemyShooter: what the fire and ice shooters share. A shooter stands (it turns toward the
// player but never walks) and, from its encounter's start, either fires its projectile on its
// rhythm or, as a titan, charges one huge projectile and throws it once. The level's end stops
// its routines; its death stops them too and explodes the last projectile still in flight.
#pragma once

#include <memory>

#include "enemies/EnemyController.h"
#include "engine/data/ObjectTemplate.h"

namespace engine {
class Transform;
}

class EnemyShooter : public EnemyController {
public:
    void Start() override;
    void Move() override;
    void GameStart() override;
    void Death() override;
    void OnRemove() override;

    bool titan = false;
    // The last projectile fired, while it exists.
    engine::SceneObject* LastProjectile() const { return projectile.Get(); }

protected:
    virtual engine::Routine Shooting() = 0;
    virtual engine::Routine ShootingTitan() = 0;
    // Makes the next projectile at the cast origin, facing as the shooter faces.
    void Fire();

    std::shared_ptr<const engine::ObjectTemplate> projectilePrefab;
    engine::Ref<engine::SceneObject> projectileCastOrigin;
    engine::Ref<engine::SceneObject> projectile;

private:
    void LevelEndStatus(bool status);
    bool levelEndSubscribed_ = false;
};
