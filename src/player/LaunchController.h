// LaunchController: the character's casting component. This file holds its casting permission:
// closed from the start, opened by the player controller when the character enters an encounter
// zone, closed again when the encounter ends, and closed for good by the level's end, won or lost.
// Depends on: engine core (Component), GameC.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class LaunchController : public engine::Component {
public:
    // Casting is allowed (read before every cast).
    bool canShoot = false;

    void SetShootAbility(bool status);

    void Start() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void LevelEnd(bool status);
};
