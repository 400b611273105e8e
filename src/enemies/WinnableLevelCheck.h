// WinnableLevelCheck: the content rule for levels whose files are sound but that could never be
// won. In every level scene: a wall (WallController) and a group (EnemyGroupController) each have
// their health component and a collider on their own object, and a group has at least one
// member; a zone is active and enabled wherever its encounter is active (an inactive one never
// starts the targets beside it); and the player's casts (LaunchController's firePrefab,
// icePrefab and earthPrefab) are the player's projectiles and spikes, not enemies or enemy shots.
#pragma once

#include "engine/data/ContentError.h"

namespace engine {
struct SceneUnderCheck;
}

class WinnableLevelCheck {
public:
    // Adds the content rule (once).
    static void Register();
    // The checks of one level scene.
    static void Check(const engine::SceneUnderCheck& scene, engine::ContentErrors& errors);
};
