// IceEnemyShoot: its fields as content names them.
#include "enemies/IceEnemyShoot.h"

#include "engine/data/TypeRegistry.h"

// Builds on EnemyController's registration and binds content names to members that EnemyShooter
// declares; "titanIceSpikes" fills the shared titanProjectile.
void IceEnemyShoot::RegisterType(engine::TypeRegistry& r) {
    r.Component<IceEnemyShoot, EnemyController>("IceEnemyShoot")
        .Field("projectilePrefab", &IceEnemyShoot::projectilePrefab)
        .Field("projectileCastOrigin", &IceEnemyShoot::projectileCastOrigin)
        .Field("titan", &IceEnemyShoot::titan)
        .Field("titanIceSpikes", &IceEnemyShoot::titanProjectile)
        .Validate([](const IceEnemyShoot& s, engine::FieldErrors& e) {
            // Only the ordinary shooter is held to this: Fire instantiates the template, and a
            // titan's routine does not call Fire.
            if (!s.titan && !s.projectilePrefab)
                e.Add("projectilePrefab", "a shooter needs its projectile template");
        });
}
