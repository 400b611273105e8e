// IceEnemyShoot: the ice shooter's rhythms.
#include "enemies/IceEnemyShoot.h"

#include "enemies/TitanIceSpikes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

void IceEnemyShoot::RegisterType(engine::TypeRegistry& r) {
    r.Component<IceEnemyShoot, EnemyController>("IceEnemyShoot")
        .Field("projectilePrefab", &IceEnemyShoot::projectilePrefab)
        .Field("projectileCastOrigin", &IceEnemyShoot::projectileCastOrigin)
        .Field("titan", &IceEnemyShoot::titan)
        .Field("titanIceSpikes", &IceEnemyShoot::titanIceSpikes)
        .Validate([](const IceEnemyShoot& s, engine::FieldErrors& e) {
            if (!s.titan && !s.projectilePrefab)
                e.Add("projectilePrefab", "a shooter needs its projectile template");
        });
}

engine::Routine IceEnemyShoot::Shooting() {
    co_await engine::WaitSeconds(2.0);
    for (;;) {
        SetTrigger("Attack");
        co_await engine::WaitSeconds(1.5);
        Fire();
        co_await engine::WaitSeconds(2.0);
    }
}

engine::Routine IceEnemyShoot::ShootingTitan() {
    co_await engine::WaitSeconds(3.0);
    SetTrigger("Attack");
    if (titanIceSpikes) {
        titanIceSpikes->SetActive(true);
        engine::Tween::Scale(titanIceSpikes->GetTransform(), 1.0f, 7.0f);
    }
    co_await engine::WaitSeconds(8.0);
    if (titanIceSpikes) {
        if (auto* spikes = titanIceSpikes->Get<TitanIceSpikes>()) spikes->SetMove(true);
    }
    co_await engine::NextFrame();
}
