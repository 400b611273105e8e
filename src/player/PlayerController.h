// PlayerController (stand-in): marks the player's character so that enemies and titan
// projectiles can find it. The player's full controller replaces this file.
// Depends on: engine core.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class PlayerController : public engine::Component {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
