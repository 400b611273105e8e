// BlobShadow: a soft dark disc on the ground under a character, the game's shadow. It lies flat
// at the object's position (a character's root sits at its feet) plus `offset`, so a model that
// jumps inside its root keeps its shadow on the ground. Make it somewhat wider than what stands
// on it: the part under the model is hidden by the model.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Space.h"

namespace engine {

class TypeRegistry;
class RenderWorld;

class BlobShadow : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    void OnActivate() override;
    void OnDeactivate() override;

    float radius = 0.6f;
    Vec2 stretch{1.0f, 1.0f};  // across and along the object's facing (a wall's shadow is long)
    float opacity = 0.5f;
    Vec3 offset{0.0f, 0.02f, 0.0f};  // world units; lifted a little above the ground

private:
    RenderWorld* registeredIn_ = nullptr;
    uint32_t listIndex_ = 0;  // in its list of registeredIn_
};

}  // namespace engine
