// DebugOverlayRenderer: draws the developer overlay's triangle lists (Dear ImGui's draw data) with
// our GL ES 3.0 layer: one stream buffer pair filled once per frame, the clip rectangles as
// scissor boxes, the font atlas as a one-channel texture, alpha blending. Every GL state it
// touches is put back as it was, so the scene renderer's next pass or frame finds what it left.
// Attach and Draw need a current GL context and a current Dear ImGui context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/GlProgram.h"

struct ImDrawData;

namespace engine {

class DebugOverlayRenderer {
public:
    DebugOverlayRenderer() = default;
    DebugOverlayRenderer(const DebugOverlayRenderer&) = delete;
    DebugOverlayRenderer& operator=(const DebugOverlayRenderer&) = delete;

    // Builds the shader and buffers and uploads the current UI context's font atlas (building
    // it if need be). False with `error` saying what failed.
    bool Attach(std::string& error);
    // Frees the GL objects; call while the GL context is current.
    void Detach();
    bool Attached() const { return attached_; }

    void Draw(const ImDrawData& data);

private:
    bool UploadFontAtlas(std::string& error);
    void SetState(int framebufferWidth, int framebufferHeight, const ImDrawData& data);
    // Points the vertex attributes at `firstVertex` of the stream buffer (GL ES 3.0 has no
    // base-vertex draw).
    void PointAttributesAt(size_t firstVertex);

    GlProgram program_;
    uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, fontTexture_ = 0;
    size_t vertexBytes_ = 0, indexBytes_ = 0;  // capacity of the stream buffers
    bool attached_ = false;
};

}  // namespace engine
