// FireEnemyShoot: its fields as content names them.
#include "enemies/FireEnemyShoot.h"

#include "engine/data/TypeRegistry.h"

// Builds on EnemyController's registration and binds content names to members that EnemyShooter
// declares; "titanFireBall" fills the shared titanProjectile.
void FireEnemyShoot::RegisterType(engine::TypeRegistry& r) {
    r.Component<FireEnemyShoot, EnemyController>("FireEnemyShoot")
        .Field("projectilePrefab", &FireEnemyShoot::projectilePrefab)
        .Field("projectileCastOrigin", &FireEnemyShoot::projectileCastOrigin)
        .Field("titanFireBall", &FireEnemyShoot::titanProjectile)
        .Field("titan", &FireEnemyShoot::titan)
        .Validate([](const FireEnemyShoot& s, engine::FieldErrors& e) {
            // A titan passes without a template, because its routine throws titanProjectile and
            // does not call Fire.
            if (!s.titan && !s.projectilePrefab)
                e.Add("projectilePrefab", "a shooter needs its projectile template");
        });
}
