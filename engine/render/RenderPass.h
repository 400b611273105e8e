// RenderPass: something drawn after the scene, on top of it (the interface canvas, the debug
// overlay). Passes run in the order they were added, with the frame's view.
#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Space.h"

namespace engine {

class Camera;

struct RenderView {
    const Camera* camera = nullptr;  // nullptr when the scene has no camera
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::ivec2 viewport{0, 0};  // pixels
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // The GL context is current; blending, depth and culling states are the pass's to set.
    virtual void Draw(const RenderView& view) = 0;
};

}  // namespace engine
