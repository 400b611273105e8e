// UiRenderer: draws the interface's draw list with GL ES 3.0: world-space canvases right after
// the scene (blended, no depth test, turned to the camera when asked), then screen canvases in
// pixels over everything else. The scene renderer owns one and calls it; textures are uploaded
// when first seen and again when their version changes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class World;

class UiRenderer {
public:
    bool Attach(std::string& error);
    void Detach();

    // Builds the frame's draw list (once per frame) and draws the world canvases of it.
    void DrawWorldCanvases(World& world, const RenderView& view, uint64_t frame);
    // Draws the screen canvases (after DrawWorldCanvases, or alone when there is no camera).
    void DrawScreenCanvases(World& world, const RenderView& view, uint64_t frame);
    int DrawCalls() const { return drawCalls_; }

private:
    const UiDrawList* Prepare(World& world, uint64_t frame);
    void DrawCanvases(const UiDrawList& list, const RenderView& view, bool worldSpace);
    uint32_t TextureHandle(const UiTexture& texture);
    void SetState();

    GlProgram program_;
    uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t vertexCapacity_ = 0, indexQuads_ = 0;
    struct GpuTexture {
        uint32_t handle = 0;
        uint32_t version = 0;
    };
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::vector<uint16_t> indices_;
    const UiDrawList* list_ = nullptr;
    uint64_t preparedFrame_ = ~0ull;
    int drawCalls_ = 0;
    bool attached_ = false;
};

}  // namespace engine
