// CanvasGroup: settings for a whole subtree. Its alpha multiplies into every graphic below it
// (groups nest by multiplying); a group that is not interactable makes the buttons, sliders,
// toggles and fields below it ignore the pointer; one that does not block raycasts lets the
// pointer through to whatever lies beneath.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class CanvasGroup : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace engine
