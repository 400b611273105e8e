// DirectionalLight: the sun. It shines along its transform's forward axis; the ambient is a sky
// colour from above blending into a ground colour from below, which keeps shaded sides readable
// without a second light. The first enabled light is used; with none the renderer uses a soft
// default from above and behind the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class TypeRegistry;
class RenderWorld;

class DirectionalLight : public Component {
public:
    static void RegisterType(TypeRegistry& registry);
    static DirectionalLight* Main();

    void OnActivate() override;
    void OnDeactivate() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambientSkyColor{0.62f, 0.68f, 0.80f, 1.0f};
    Color ambientGroundColor{0.42f, 0.38f, 0.34f, 1.0f};
    // The colour blob shadows darken toward (a cool shade reads better than black).
    Color shadowColor{0.10f, 0.12f, 0.22f, 1.0f};

private:
    RenderWorld* registeredIn_ = nullptr;
    uint32_t listIndex_ = 0;  // in its list of registeredIn_
};

}  // namespace engine
