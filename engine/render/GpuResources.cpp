// GpuResources: uploads, vertex arrays and clean-up of GPU copies.
#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Model matrix (4 columns), colour, shader properties, extra (uv tiling): 7 vec4 per instance.
constexpr GLsizei kInstanceStride = 28 * sizeof(float);
// 3 position, 3 normal and 2 uv floats: 32 bytes per vertex.
constexpr GLsizei kVertexStride = 8 * sizeof(float);
// Each shape takes 6 floats per vertex, a position delta then a normal delta. With 4 shapes that
// is 24 floats, or 96 bytes.
constexpr GLsizei kMorphStride = 6 * kMaxBlendShapes * sizeof(float);

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

// Deleting the name 0 is a no-op in GL, so a mesh without a morph buffer needs no check. The reset
// also clears the version and the last used frame, which Upload and Get then set again.
void GpuResources::Free(GpuMesh& g) {
    if (g.instancedVao) glDeleteVertexArrays(1, &g.instancedVao);
    if (g.morphVao) glDeleteVertexArrays(1, &g.morphVao);
    GLuint buffers[3] = {g.vertexBuffer, g.indexBuffer, g.morphBuffer};
    glDeleteBuffers(3, buffers);
    g = GpuMesh{};
}

// Leaves the object as if new: a later Get uploads everything again, the white pixel included.
void GpuResources::Release() {
    for (auto& [id, g] : meshes_) Free(g);
    meshes_.clear();
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.handle);
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

// The vertex arrays are dropped along with the old buffers because they refer to them;
// BindInstanced and BindMorph make new ones on demand. No vertex array is bound afterwards, so a
// caller must bind after Get, not before.
void GpuResources::Upload(GpuMesh& g, const Mesh& mesh) {
    Free(g);
    // The element buffer binding belongs to the bound vertex array: bind none while uploading.
    glBindVertexArray(0);
    const MeshData& d = mesh.Data();
    std::vector<float> vertices;
    vertices.reserve(d.positions.size() * 8);
    for (size_t i = 0; i < d.positions.size(); ++i) {
        const Vec3& p = d.positions[i];
        const Vec3& n = d.normals[i];
        // Normals must match the positions in number, but the uvs may be fewer; vertices past
        // their end get (0, 0).
        const Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0.0f);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenBuffers(1, &g.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    g.indexCount = static_cast<int>(d.indices.size());
    // Shapes beyond the limit are left out of the GPU copy, though the mesh itself still lists
    // them.
    g.shapeCount = std::min(static_cast<int>(d.blendShapes.size()), kMaxBlendShapes);
    if (g.shapeCount > 0) {
        // Room for the full number of shapes, zero-filled, keeps the stride the same for every
        // mesh; unused shapes simply add nothing. With 4 shapes, vertex 2 of shape 1 starts at
        // float 2 * 24 + 6 = 54.
        std::vector<float> morph(d.positions.size() * 6 * kMaxBlendShapes, 0.0f);
        for (int s = 0; s < g.shapeCount; ++s) {
            const BlendShape& shape = d.blendShapes[static_cast<size_t>(s)];
            for (size_t v = 0; v < d.positions.size(); ++v) {
                float* dst = &morph[v * 6 * kMaxBlendShapes + static_cast<size_t>(s) * 6];
                const Vec3 dp = shape.deltaPositions[v], dn = shape.deltaNormals[v];
                dst[0] = dp.x, dst[1] = dp.y, dst[2] = dp.z, dst[3] = dn.x, dst[4] = dn.y, dst[5] = dn.z;
            }
        }
        glGenBuffers(1, &g.morphBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, g.morphBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(morph.size() * sizeof(float)), morph.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    g.version = mesh.Version();
}

// A new id gets an empty entry whose vertexBuffer is 0, which triggers the first upload. The
// reference survives later insertions into the map, but not a Collect that erases this entry, nor
// Release.
GpuResources::GpuMesh& GpuResources::Get(const Mesh& mesh, uint64_t frame) {
    GpuMesh& g = meshes_[mesh.Id()];
    if (g.vertexBuffer == 0 || g.version != mesh.Version()) Upload(g, mesh);
    g.lastUsedFrame = frame;
    return g;
}

// Records into the vertex array bound at the time. Each pointer call captures the current
// GL_ARRAY_BUFFER, so binding another buffer later does not disturb these attributes.
static void BindVertexAttributes(GLuint vertexBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride, Offset(0));
    glEnableVertexAttribArray(attrib::kNormal);
    glVertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, kVertexStride, Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(attrib::kUv);
    glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, kVertexStride, Offset(6 * sizeof(float)));
}

void GpuResources::BindInstanced(GpuMesh& g, uint32_t instanceBuffer, size_t offsetBytes) {
    if (!g.instancedVao) {
        glGenVertexArrays(1, &g.instancedVao);
        glBindVertexArray(g.instancedVao);
        BindVertexAttributes(g.vertexBuffer);
        // The element buffer binding is part of the vertex array's state, so binding it once here
        // is enough.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        for (GLuint a = attrib::kModel0; a <= attrib::kExtra; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(a, 1);
        }
    } else {
        glBindVertexArray(g.instancedVao);
    }
    // ES 3.0 has no base instance, so each batch points the per-instance attributes at its slice.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Relies on the 7 instance attributes having consecutive locations from kModel0. A batch
    // starting at instance 10 has offsetBytes 10 * 112 = 1120, and its third vec4 (i = 2) starts
    // at 1120 + 32 = 1152.
    for (GLuint i = 0; i < 7; ++i) {
        glVertexAttribPointer(attrib::kModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              Offset(offsetBytes + i * 4 * sizeof(float)));
    }
}

// Nothing here varies between draws, unlike the instance slice in BindInstanced, so after the
// first call a bind is all it takes.
void GpuResources::BindMorph(GpuMesh& g) {
    if (g.morphVao) {
        glBindVertexArray(g.morphVao);
        return;
    }
    glGenVertexArrays(1, &g.morphVao);
    glBindVertexArray(g.morphVao);
    BindVertexAttributes(g.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    if (g.morphBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, g.morphBuffer);
        for (GLuint s = 0; s < static_cast<GLuint>(kMaxBlendShapes); ++s) {
            // Each shape uses two neighbouring locations. Shape 1 reads kMorph0 + 2 from byte 24
            // and kMorph0 + 3 from byte 36.
            const GLuint pos = attrib::kMorph0 + 2 * s, nrm = pos + 1;
            glEnableVertexAttribArray(pos);
            glVertexAttribPointer(pos, 3, GL_FLOAT, GL_FALSE, kMorphStride, Offset(s * 6 * sizeof(float)));
            glEnableVertexAttribArray(nrm);
            glVertexAttribPointer(nrm, 3, GL_FLOAT, GL_FALSE, kMorphStride,
                                  Offset((s * 6 + 3) * sizeof(float)));
        }
    }
    // Without a morph buffer the delta attributes stay disabled and read as zero.
}

// An upload leaves the texture bound to the active unit, but a cached one is returned without
// binding, so the caller has to bind the name itself.
uint32_t GpuResources::Get(const Texture* texture, uint64_t frame) {
    if (!texture) {
        if (!white_) {
            const uint8_t pixel[4] = {255, 255, 255, 255};
            glGenTextures(1, &white_);
            glBindTexture(GL_TEXTURE_2D, white_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            // GL's default minifying filter expects mipmaps; with this single level the texture
            // would be incomplete and not sample as white.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    GpuTexture& t = textures_[texture->Id()];
    if (t.handle == 0 || t.version != texture->Version()) {
        // A rebuilt texture keeps its GL name and only has its image replaced.
        if (!t.handle) glGenTextures(1, &t.handle);
        glBindTexture(GL_TEXTURE_2D, t.handle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Size(), texture->Size(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        t.version = texture->Version();
    }
    t.lastUsedFrame = frame;
    return t.handle;
}

// `frame` must not be lower than the frames given to Get: the subtraction is unsigned and would
// wrap to a huge idle time. With maxIdleFrames 300, a copy last used in frame 100 survives frame
// 400 and is freed in frame 401. The white pixel is not subject to this.
void GpuResources::Collect(uint64_t frame, uint64_t maxIdleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastUsedFrame > maxIdleFrames) {
            glDeleteTextures(1, &it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
