// AutoDestroy: removes its own object `sec` seconds (game time) after the object was enabled.
//   { "type": "AutoDestroy", "sec": 2 }
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class AutoDestroy : public engine::Component {
public:
    void OnActivate() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    float sec = 1.0f;
    bool asked_ = false;  // one removal, even when the object is enabled again meanwhile
};
