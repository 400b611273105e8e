// DebugOverlayRenderer: the overlay's shader, stream buffers, font texture and draw calls.
#include "engine/render/DebugOverlayRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/math/Space.h"

namespace engine {

namespace {

// Draws Dear ImGui's triangle lists by copying them into one vertex and one index buffer, then
// issuing one indexed draw per visible command. Attach creates the program, buffers and font
// texture; Draw saves the GL state, applies its own through SetState, uploads, draws, and
// restores. Texture names travel through the UI as ImTextureID values, set on the font atlas at
// upload and read back from each command. Draw remembers the last texture and vertex base to skip
// repeated calls, and forgets both after a user callback.
const char* const kOverlayVertex = R"(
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

// The font texture samples as white with coverage in alpha, so this product gives glyphs the
// vertex colour and fades them by coverage.
const char* const kOverlayFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

constexpr GLuint kNoTexture = ~GLuint{0};  // no name GL hands out: nothing bound by us yet
// The width of ImDrawIdx is a build option of Dear ImGui, so the GL index type is derived from it
// and both sides agree.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

// The ID carries the GL name itself, not an address, and must not be dereferenced. Passing through
// uintptr_t bridges the different widths of GLuint and a pointer; ToHandle reverses it.
ImTextureID ToTextureId(GLuint handle) {
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(handle));
}

GLuint ToHandle(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<uintptr_t>(id));
}

// The GL state the overlay changes, read before it draws and written back after.
struct GlStateSnapshot {
    GLint program = 0, vertexArray = 0, arrayBuffer = 0, activeTexture = 0, texture0 = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint blendEquationRgb = 0, blendEquationAlpha = 0;
    GLboolean blend = GL_FALSE, scissor = GL_FALSE, depthTest = GL_FALSE, cullFace = GL_FALSE,
              stencilTest = GL_FALSE;

    void Take() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The active unit is read before this switch; the other way round, unit 0 would be
        // recorded and the caller's choice lost. Only unit 0's 2D binding is saved, since SetState
        // samples from that unit.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
    }

    void PutBack() const {
        glUseProgram(static_cast<GLuint>(program));
        // The element buffer binding belongs to the vertex array, so binding the saved array
        // brings its index buffer back with no separate field for it.
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 must be selected while its texture is rebound; the caller's active unit comes
        // back afterwards.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb),
                                static_cast<GLenum>(blendEquationAlpha));
        Enable(GL_BLEND, blend);
        Enable(GL_SCISSOR_TEST, scissor);
        Enable(GL_DEPTH_TEST, depthTest);
        Enable(GL_CULL_FACE, cullFace);
        Enable(GL_STENCIL_TEST, stencilTest);
    }

    static void Enable(GLenum capability, GLboolean on) {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }
};

// Grows a stream buffer to hold `bytes` and orphans last frame's storage.
void Reserve(GLenum target, size_t bytes, size_t& capacity) {
    // Growth adds half again with a floor of 16384 bytes: a need of 10000 gives 16384, and a later
    // need of 20000 gives 30000. Capacity doesn't shrink here.
    if (bytes > capacity) capacity = std::max(bytes + bytes / 2, static_cast<size_t>(16384));
    // Allocating anew on each call lets the driver keep the old storage for draws still in flight
    // instead of waiting for them. The new contents are undefined until Draw fills them.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

bool DebugOverlayRenderer::Attach(std::string& error) {
    // Starting from a clean slate means a repeated Attach doesn't leak the earlier objects.
    Detach();
    if (!program_.Build("debug overlay", "", kOverlayVertex, kOverlayFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // kept by the vertex array
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    // The attribute pointers capture the buffer bound to GL_ARRAY_BUFFER at this moment, so it can
    // be unbound below. The index buffer must not be unbound while vao_ is bound, or the array
    // would lose it.
    PointAttributesAt(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (!UploadFontAtlas(error)) {
        // attached_ is still false here, so this frees the GL objects and leaves the UI's settings
        // alone.
        Detach();
        return false;
    }
    // We point the attributes at each command's first vertex, so large windows may go past
    // 65536 vertices with 16-bit indices.
    ImGuiIO& io = ImGui::GetIO();
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.BackendRendererName = "spellpath GL ES 3";
    attached_ = true;
    return true;
}

bool DebugOverlayRenderer::UploadFontAtlas(std::string& error) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!pixels || width <= 0 || height <= 0) {
        error = "debug overlay: the font atlas did not build";
        return false;
    }
    GLint unpackAlignment = 4, boundTexture = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Rows are tightly packed at one byte a texel. With an alignment of 4, a 510-wide atlas would
    // be read as 512 bytes per row and each row would slip by 2.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel of coverage, read as white with that alpha: a quarter of an RGBA atlas.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "debug overlay: uploading the " + std::to_string(width) + "x" + std::to_string(height) +
                " font atlas failed (GL error " + std::to_string(err) + ")";
        return false;
    }
    // Set only after a successful upload, so a failed Attach leaves no ID for a texture that
    // Detach then deletes.
    atlas.SetTexID(ToTextureId(fontTexture_));
    return true;
}

void DebugOverlayRenderer::Detach() {
    // The UI's fields are reset only if Attach had finished and a UI context still exists. The GL
    // names are checked one by one, so this also cleans up after an Attach that stopped halfway,
    // and a second call finds nothing to free.
    if (attached_ && ImGui::GetCurrentContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->SetTexID(nullptr);
        io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
        io.BackendRendererName = nullptr;
    }
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    fontTexture_ = vao_ = vertexBuffer_ = indexBuffer_ = 0;
    // The next buffers start without storage, so a remembered capacity would no longer describe
    // them.
    vertexBytes_ = indexBytes_ = 0;
    program_.Release();
    attached_ = false;
}

// Offsets are relative to the buffer bound to GL_ARRAY_BUFFER, and the pointers are stored in the
// bound vertex array, so both must be ours. With the default 20-byte ImDrawVert, vertex 100 puts
// position at byte 2000, uv at 2008 and colour at 2016.
void DebugOverlayRenderer::PointAttributesAt(size_t firstVertex) {
    const size_t base = firstVertex * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

// Runs at the start of Draw and again after each callback. It leaves the scissor box, the texture
// binding and the attribute offsets to the command loop, which sets them per command.
void DebugOverlayRenderer::SetState(int framebufferWidth, int framebufferHeight, const ImDrawData& data) {
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_.Handle());
    // The overlay's units, origin top-left and y down, onto the framebuffer.
    const float left = data.DisplayPos.x, right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Passing bottom before top flips the axis: the top edge lands at +1 in clip space and the
    // bottom edge at -1.
    const Mat4 projection = glm::ortho(left, right, bottom, top);
    glUniformMatrix4fv(program_.Uniform(UniformId::ViewProj), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program_.Uniform(UniformId::Texture), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

void DebugOverlayRenderer::Draw(const ImDrawData& data) {
    if (!attached_ || !data.Valid || data.CmdListsCount == 0 || data.TotalVtxCount == 0) return;
    // Display units times scale gives pixels: 640x360 at a scale of 2 is a 1280x720 framebuffer.
    const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (fbWidth <= 0 || fbHeight <= 0) return;  // minimised

    GlStateSnapshot saved;
    saved.Take();
    SetState(fbWidth, fbHeight, data);

    // Every list goes into one pair of buffers, one after the other.
    Reserve(GL_ARRAY_BUFFER, static_cast<size_t>(data.TotalVtxCount) * sizeof(ImDrawVert), vertexBytes_);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, static_cast<size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx),
            indexBytes_);
    size_t firstVertex = 0, firstIndex = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(ImDrawVert)),
                        static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                        list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(firstIndex * sizeof(ImDrawIdx)),
                        static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                        list.IdxBuffer.Data);
        firstVertex += static_cast<size_t>(list.VtxBuffer.Size);
        firstIndex += static_cast<size_t>(list.IdxBuffer.Size);
    }

    const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    // The second pass walks the lists in upload order with the same counters, so each list's base
    // matches where its data was copied.
    firstVertex = firstIndex = 0;
    // This value equals no real vertex index, so the first command is sure to set the attributes.
    size_t pointedAt = ~size_t{0};
    GLuint boundTexture = kNoTexture;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // A callback may draw with GL of its own (the reset marker only asks for our
                // state back): set ours again after it either way.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                SetState(fbWidth, fbHeight, data);
                // The callback may have changed the texture or the attributes, so both remembered
                // values are dropped and the next command sets them again.
                pointedAt = ~size_t{0};
                boundTexture = kNoTexture;
                continue;
            }
            // The clip rectangle in framebuffer pixels, clamped to it; GL counts rows from the bottom.
            const int x0 = std::max(0, static_cast<int>((cmd.ClipRect.x - origin.x) * scale.x));
            const int y0 = std::max(0, static_cast<int>((cmd.ClipRect.y - origin.y) * scale.y));
            const int x1 = std::min(fbWidth, static_cast<int>((cmd.ClipRect.z - origin.x) * scale.x));
            const int y1 = std::min(fbHeight, static_cast<int>((cmd.ClipRect.w - origin.y) * scale.y));
            // Empty boxes are skipped before glScissor, which rejects negative sizes. For a
            // 720-high framebuffer, rows 100 to 300 from the top become a box starting at 720 -
            // 300 = 420 with a height of 200.
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            glScissor(x0, fbHeight - y1, x1 - x0, y1 - y0);
            const GLuint texture = ToHandle(cmd.GetTexID());
            if (texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
            }
            // A command's offsets count from its own list, so the list's base is added. Its
            // indices then count from this vertex, which is why the attributes move when it
            // changes.
            const size_t vertex = firstVertex + cmd.VtxOffset;
            if (vertex != pointedAt) {
                PointAttributesAt(vertex);
                pointedAt = vertex;
            }
            // GL takes a byte offset here: a list base of 300 plus an offset of 60 with 2-byte
            // indices gives 720.
            const size_t indexByte = (firstIndex + cmd.IdxOffset) * sizeof(ImDrawIdx);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                           reinterpret_cast<void*>(indexByte));
        }
        // Advances by the whole list, whatever commands were skipped, to stay in step with the
        // upload.
        firstVertex += static_cast<size_t>(list.VtxBuffer.Size);
        firstIndex += static_cast<size_t>(list.IdxBuffer.Size);
    }
    // Nothing between Take and here returns early; a new exit in that stretch would have to
    // restore the state too.
    saved.PutBack();
}

}  // namespace engine
