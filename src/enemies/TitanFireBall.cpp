// TitanFireBall: aim by a half turn.
#include "enemies/TitanFireBall.h"

#include "engine/data/TypeRegistry.h"

// Aims the ball with its back to the player, to suit the backward flight direction.
void TitanFireBall::RegisterType(engine::TypeRegistry& r) {
    r.Component<TitanFireBall>("TitanFireBall")
        .Field("move", &TitanFireBall::move)
        .Field("vfxExplosion", &TitanFireBall::vfxExplosion);
}

void TitanFireBall::Aim(const engine::Vec3& playerPosition) {
    engine::Transform& t = GetTransform();
    t.LookAt(playerPosition);
    const engine::Vec3 e = t.LocalEulerAngles();
    // Pitch 20 and yaw 30 become -20 and 210, which is exactly the opposite direction; without the
    // negated pitch the back would miss the player's height.
    t.SetLocalEulerAngles({-e.x, e.y + 180.0f, e.z});
}
