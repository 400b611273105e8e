// EnemyShooter: the fire and the ice shooter, one class with the kind's rhythm as data. A
// shooter stands (it turns toward the player but never walks) and, from its encounter's start,
// either fires its projectile on its rhythm or, as a titan, charges one huge projectile and
// throws it once. The level's end stops its routines; its death stops them too and explodes
// the last projectile still in flight. FireEnemyShoot and IceEnemyShoot are the two kinds, with
// their own names in content.
#pragma once

#include <memory>

#include "enemies/EnemyController.h"
#include "engine/data/ObjectTemplate.h"

class EnemyShooter : public EnemyController {
public:
    // What tells the kinds of shooter apart: their counter kind, and the times of their routines
    // from the encounter's start.
    struct Rhythm {
        Kind kind;
        double startSeconds;       // until the first "Attack", or until "Start Game" is reset
        double afterResetSeconds;  // when above 0: "Start Game" is reset, then this wait
        double aimSeconds;         // from each "Attack" to its shot
        double reloadSeconds;      // from each shot to the next "Attack"
        float titanScale;          // what the titan's projectile grows to while it charges
    };
    static constexpr double kChargeAfterSeconds = 3.0;
    static constexpr float kChargeGrowSeconds = 7.0f;
    static constexpr double kThrowAfterChargeSeconds = 8.0;

    void Start() override;
    void Move() override;
    void GameStart() override;
    void Death() override;
    void OnRemove() override;

    Kind CounterKind() const override { return rhythm_.kind; }
    bool IsTitan() const override { return titan; }

    bool titan = false;
    // The last projectile fired, while it exists.
    engine::SceneObject* LastProjectile() const { return projectile.Get(); }

protected:
    explicit EnemyShooter(const Rhythm& rhythm) : rhythm_(rhythm) {}

    std::shared_ptr<const engine::ObjectTemplate> projectilePrefab;
    engine::Ref<engine::SceneObject> projectileCastOrigin;
    // The titan's huge projectile (a TitanProjectile), inactive until it charges.
    engine::Ref<engine::SceneObject> titanProjectile;
    engine::Ref<engine::SceneObject> projectile;

private:
    engine::Routine Shooting();
    engine::Routine ShootingTitan();
    // Makes the next projectile at the cast origin, facing as the shooter faces.
    void Fire();
    void LevelEndStatus(bool status);

    const Rhythm& rhythm_;
    bool levelEndSubscribed_ = false;
};
