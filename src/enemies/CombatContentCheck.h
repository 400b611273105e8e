// CombatContentCheck: what the fighting components need of their objects, which no single
// field can tell: an enemy has a collider and (outside a group) a health controller on its own
// object; a projectile carries its element's tag (or "Enemy Projectile"); the earth spikes are
// tagged "Earth" and have a collider; a shooter's projectile template is an enemy projectile.
// Check() looks at one tree (a template or a scene); the content rule runs it on every scene of
// the build list and on the projectile templates those scenes name.
#pragma once

#include "engine/data/ContentError.h"
#include "engine/data/ObjectTemplate.h"

class CombatContentCheck {
public:
    static void Check(const engine::ObjectTemplate& tree, engine::ContentErrors& errors);
    // Adds the content rule (once).
    static void Register();
};
