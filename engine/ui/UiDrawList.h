// UiDrawList: what the interface hands to the renderer each frame: plain vertices in quads,
// batches of quads that share a texture, and the canvases they belong to, in drawing order
// (world-space canvases first, then screen canvases by sort order; within a canvas, hierarchy
// order). Screen canvases are in pixels with the origin at the bottom-left; world canvases in
// their own units, placed by `model`. The lists are kept between frames, so a steady frame
// allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Space.h"
#include "engine/ui/UiTexture.h"

namespace engine {

struct UiVertex {
    float x, y;
    float u, v;
    uint8_t rgba[4];
};

struct UiBatch {
    const UiTexture* texture;
    uint32_t firstQuad;
    uint32_t quadCount;
};

struct UiCanvasDraw {
    bool worldSpace = false;
    bool faceCamera = false;  // world canvases: turned to face the camera about their origin
    Mat4 model{1.0f};         // world canvases: canvas units to world
    uint32_t firstBatch = 0;
    uint32_t batchCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;  // four per quad: lower-left, lower-right, upper-right, upper-left
    std::vector<UiBatch> batches;
    std::vector<UiCanvasDraw> canvases;

    void Clear() {
        vertices.clear();
        batches.clear();
        canvases.clear();
    }
    size_t QuadCount() const { return vertices.size() / 4; }
};

}  // namespace engine
