// TitanIceSpikes: aim straight.
#include "enemies/TitanIceSpikes.h"

#include "engine/data/TypeRegistry.h"

// Points the spikes' forward axis straight at the player, with no further turn because they also
// fly along that axis.
void TitanIceSpikes::RegisterType(engine::TypeRegistry& r) {
    r.Component<TitanIceSpikes>("TitanIceSpikes")
        .Field("move", &TitanIceSpikes::move)
        .Field("vfxExplosion", &TitanIceSpikes::vfxExplosion);
}

void TitanIceSpikes::Aim(const engine::Vec3& playerPosition) {
    GetTransform().LookAt(playerPosition);
}
