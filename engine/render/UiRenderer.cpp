// UiRenderer: the interface's shader, buffers, textures and draw calls.
#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Draws the interface in two passes over one shared list of quads. Attach makes the program, the
// vertex array and a fixed index buffer, and until it has succeeded both draw methods return at
// once. The first pass of a frame has Prepare fetch the list from UiSystem and upload its
// vertices; the second pass reuses them. DrawCanvases then picks the canvases of its pass, sets GL
// state before the first one and draws batch by batch, fetching textures through TextureHandle.
// All of it needs the GL context to be current.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// 16-bit indices reach 65536 vertices: 16384 quads per draw call.
constexpr uint32_t kQuadsPerCall = 16384;

}  // namespace

// A failed shader build returns before any buffer exists and leaves attached_ false, so the draw
// methods stay idle.
bool UiRenderer::Attach(std::string& error) {
    if (!program_.Build("ui", "", kUiVertex, kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Locations 0, 1 and 2 must match the layout numbers in the vertex shader.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalizes the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    // The index pattern is the same for any run of quads, so it is built once. Quad q uses
    // vertices 4q to 4q+3 as two triangles: quad 2 gives 8, 9, 10 and 8, 10, 11. The last quad,
    // 16383, ends at vertex 65535, the largest value a uint16_t holds.
    indices_.resize(static_cast<size_t>(kQuadsPerCall) * 6);
    for (uint32_t q = 0; q < kQuadsPerCall; ++q) {
        const uint16_t b = static_cast<uint16_t>(q * 4);
        const uint16_t idx[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                 b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
        std::copy(idx, idx + 6, &indices_[static_cast<size_t>(q) * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STATIC_DRAW);
    // The vertex array is unbound while the index buffer is still bound, because the element
    // buffer binding is part of the vertex array's state.
    glBindVertexArray(0);
    attached_ = true;
    return true;
}

// The handles go back to 0, so a second call deletes nothing twice. The capacity must be cleared
// with them: a new vertex buffer has no storage, and a stale capacity would make Prepare skip the
// allocation.
void UiRenderer::Detach() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.handle);
    textures_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = 0;
    program_.Release();
    attached_ = false;
}

// Runs its body once per frame number; later calls with the same number return the stored pointer,
// which is null when the world has no UiSystem. An empty list is returned without touching the
// buffer.
const UiDrawList* UiRenderer::Prepare(World& world, uint64_t frame) {
    if (preparedFrame_ == frame) return list_;
    preparedFrame_ = frame;
    UiSystem* ui = world.FindModule<UiSystem>();
    list_ = ui ? &ui->BuildDrawList() : nullptr;
    if (!list_ || list_->vertices.empty()) return list_;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t bytes = list_->vertices.size() * sizeof(UiVertex);
    if (bytes > vertexCapacity_) {
        // Growing to twice the need keeps a slowly growing interface from reallocating each frame:
        // a need of 3000 bytes allocates 6000, and a later 5000 still fits.
        vertexCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list_->vertices.data());
    return list_;
}

uint32_t UiRenderer::TextureHandle(const UiTexture& tex) {
    GpuTexture& t = textures_[tex.id];
    // A texture id seen for the first time gets a zeroed entry, so handle 0 means "not uploaded
    // yet". A changed version refills the same handle, and since glTexImage2D replaces the
    // storage, the size may change too.
    if (t.handle == 0 || t.version != tex.version) {
        if (!t.handle) glGenTextures(1, &t.handle);
        glBindTexture(GL_TEXTURE_2D, t.handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width, tex.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     tex.pixels.data());
        // No mipmaps are uploaded, so the minifying filter has to be set: GL's default one expects
        // mipmaps and would leave the texture incomplete.
        const GLint filter = tex.filterNearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = tex.version;
    }
    return t.handle;
}

void UiRenderer::SetState() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up properly. Half-transparent
    // over opaque gives 0.5 + 1 * 0.5 = 1; with the colour factors it would drop to 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The program must be in use before glUniform1i, which writes to the current program.
    glUseProgram(program_.Handle());
    glUniform1i(program_.Uniform(UniformId::Texture), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

void UiRenderer::DrawCanvases(const UiDrawList& list, const RenderView& view, bool worldSpace) {
    // State is set only when a canvas is really drawn, so a pass with nothing to show leaves GL
    // untouched.
    bool stateSet = false;
    for (const UiCanvasDraw& c : list.canvases) {
        if (c.worldSpace != worldSpace || c.batchCount == 0) continue;
        if (worldSpace && !view.camera) continue;
        if (!stateSet) {
            SetState();
            stateSet = true;
        }
        Mat4 m;
        if (!worldSpace) {
            // One unit is one pixel with the origin at the bottom left: in an 800 x 600 viewport,
            // (400, 300) lands in the centre.
            m = glm::ortho(0.0f, static_cast<float>(view.viewport.x), 0.0f,
                           static_cast<float>(view.viewport.y));
        } else if (c.faceCamera) {
            // Keep the canvas's origin and size, turn it to face the camera.
            const Vec3 origin(c.model[3]);
            // The lengths of the first two model columns are the canvas's scale; its own rotation
            // is dropped.
            const float sx = glm::length(Vec3(c.model[0])), sy = glm::length(Vec3(c.model[1]));
            Mat4 face(1.0f);
            face[0] = glm::vec4(view.cameraRight * sx, 0.0f);
            face[1] = glm::vec4(view.cameraUp * sy, 0.0f);
            face[2] = glm::vec4(glm::cross(view.cameraRight, view.cameraUp), 0.0f);
            face[3] = glm::vec4(origin, 1.0f);
            m = view.viewProjection * face;
        } else {
            m = view.viewProjection * c.model;
        }
        glUniformMatrix4fv(program_.Uniform(UniformId::ViewProj), 1, GL_FALSE, glm::value_ptr(m));
        for (uint32_t b = c.firstBatch; b < c.firstBatch + c.batchCount; ++b) {
            const UiBatch& batch = list.batches[b];
            glBindTexture(GL_TEXTURE_2D, TextureHandle(*batch.texture));
            // A batch of 20000 quads takes two calls, of 16384 and 3616 quads. The second starts
            // 65536 vertices further on, beyond what a 16-bit index could reach.
            for (uint32_t done = 0; done < batch.quadCount; done += kQuadsPerCall) {
                const uint32_t quads = std::min(kQuadsPerCall, batch.quadCount - done);
                const GLint baseVertex = static_cast<GLint>((batch.firstQuad + done) * 4);
                // GL ES 3.0 has no base vertex: point the attributes at the batch instead.
                glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
                const size_t base = static_cast<size_t>(baseVertex) * sizeof(UiVertex);
                glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                      reinterpret_cast<void*>(base + offsetof(UiVertex, x)));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                                      reinterpret_cast<void*>(base + offsetof(UiVertex, u)));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                                      reinterpret_cast<void*>(base + offsetof(UiVertex, rgba)));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
                ++drawCalls_;
            }
        }
    }
    // Depth writes must come back on, since a depth clear obeys the mask too. Blending stays
    // enabled, and depth test and culling stay disabled.
    if (stateSet) {
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
}

void UiRenderer::DrawWorldCanvases(World& world, const RenderView& view, uint64_t frame) {
    if (!attached_) return;
    drawCalls_ = 0;
    if (const UiDrawList* list = Prepare(world, frame)) DrawCanvases(*list, view, true);
}

void UiRenderer::DrawScreenCanvases(World& world, const RenderView& view, uint64_t frame) {
    if (!attached_) return;
    // This test has to come before Prepare, which stores the frame number. After a world pass of
    // the same frame the count carries on, so DrawCalls covers both passes.
    if (preparedFrame_ != frame) drawCalls_ = 0;
    if (const UiDrawList* list = Prepare(world, frame)) DrawCanvases(*list, view, false);
}

}  // namespace engine
