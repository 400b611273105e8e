// ObjectBlueprint: an object template given in memory (name, tag, placement, component makers,
// children). Instantiate(blueprint) builds it; content files build through the same construction
// scope.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Space.h"

namespace engine {

class SceneObject;

struct ObjectBlueprint {
    std::string name = "Object";
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation = IdentityQuat();
    Vec3 scale{1.0f};
    // Each maker adds one component to the object being built (callbacks run after the build).
    std::vector<std::function<void(SceneObject&)>> components;
    std::vector<ObjectBlueprint> children;
};

}  // namespace engine
