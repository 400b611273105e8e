// EnemySettings: the settings asset of one kind of enemy: its element, its walking speed and
// the health it loses per hit of each element. Shared by every enemy (or group) of the kind.
//   { "asset": "EnemySettings", "element": "ice", "speed": 1.5,
//     "fireDamage": 100, "iceDamage": 20, "earthDamage": 50 }
#pragma once

#include "combat/ElementSettings.h"
#include "engine/data/Asset.h"

namespace engine {
class TypeRegistry;
}

class EnemySettings : public engine::Asset {
public:
    enum class Element { fire = 0, ice = 1, earth = 2 };

    Element element = Element::fire;
    float speed = 0.0f;
    float fireDamage = 0.0f;
    float iceDamage = 0.0f;
    float earthDamage = 0.0f;

    // The health lost to a hit of `hit`.
    float Damage(ElementSettings::Element hit) const;

    static void RegisterType(engine::TypeRegistry& registry);
};
