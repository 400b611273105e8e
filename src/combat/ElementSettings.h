// ElementSettings: the settings asset of one kind of projectile: its element and its flight
// speed. Every projectile made from the same template shares one asset.
//   { "asset": "ElementSettings", "element": "fire", "speed": 30 }
#pragma once

#include "engine/data/Asset.h"

namespace engine {
class TypeRegistry;
}

class ElementSettings : public engine::Asset {
public:
    enum class Element { fire = 0, ice = 1, earth = 2 };

    Element element = Element::fire;
    float speed = 0.0f;  // distance per second along the projectile's forward axis

    static void RegisterType(engine::TypeRegistry& registry);
};
