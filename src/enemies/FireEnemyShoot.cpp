// FireEnemyShoot: the fire shooter's rhythms.
#include "enemies/FireEnemyShoot.h"

#include "enemies/TitanFireBall.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

void FireEnemyShoot::RegisterType(engine::TypeRegistry& r) {
    r.Component<FireEnemyShoot, EnemyController>("FireEnemyShoot")
        .Field("projectilePrefab", &FireEnemyShoot::projectilePrefab)
        .Field("projectileCastOrigin", &FireEnemyShoot::projectileCastOrigin)
        .Field("titanFireBall", &FireEnemyShoot::titanFireBall)
        .Field("titan", &FireEnemyShoot::titan)
        .Validate([](const FireEnemyShoot& s, engine::FieldErrors& e) {
            if (!s.titan && !s.projectilePrefab)
                e.Add("projectilePrefab", "a shooter needs its projectile template");
        });
}

engine::Routine FireEnemyShoot::Shooting() {
    co_await engine::WaitSeconds(1.0);
    ResetTrigger("Start Game");
    co_await engine::WaitSeconds(2.0);
    for (;;) {
        SetTrigger("Attack");
        co_await engine::WaitSeconds(2.5);
        Fire();
        co_await engine::WaitSeconds(2.0);
    }
}

engine::Routine FireEnemyShoot::ShootingTitan() {
    co_await engine::WaitSeconds(3.0);
    SetTrigger("Attack");
    if (titanFireBall) {
        titanFireBall->SetActive(true);
        engine::Tween::Scale(titanFireBall->GetTransform(), 1.5f, 7.0f);
    }
    co_await engine::WaitSeconds(8.0);
    if (titanFireBall) {
        if (auto* ball = titanFireBall->Get<TitanFireBall>()) ball->SetMove(true);
    }
    co_await engine::NextFrame();
}
