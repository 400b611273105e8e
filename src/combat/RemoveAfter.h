// RemoveAfter: removes its object a number of seconds after its first frame; the explosions'
// own lifetime.
//   { "type": "RemoveAfter", "seconds": 1.5 }
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class RemoveAfter : public engine::Component {
public:
    void Start() override;

    float seconds = 1.0f;

    static void RegisterType(engine::TypeRegistry& registry);
};
