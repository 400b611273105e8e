// GpuResources: the GPU copies of meshes and textures, made on first draw and kept by the
// asset's id (ids are never reused, so a freed asset can never be mistaken for a new one).
// A copy is uploaded again when its asset is rebuilt, and freed when nothing has drawn it for
// a few seconds' worth of frames. Needs the renderer's GL context current; Release frees
// everything (the destructor does not touch GL: there may be no context by then).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

class GpuResources {
public:
    struct GpuMesh {
        uint32_t vertexBuffer = 0;  // position, normal, uv interleaved
        uint32_t indexBuffer = 0;
        uint32_t morphBuffer = 0;  // per vertex: position and normal delta of up to 4 shapes
        uint32_t instancedVao = 0;
        uint32_t morphVao = 0;
        int indexCount = 0;
        int shapeCount = 0;
        uint32_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    GpuResources() = default;
    ~GpuResources() = default;
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // The GPU copy of `mesh`, uploaded if it is new or was rebuilt.
    GpuMesh& Get(const Mesh& mesh, uint64_t frame);
    // The vertex array that reads per-instance data from `instanceBuffer` from `offsetBytes` on.
    void BindInstanced(GpuMesh& mesh, uint32_t instanceBuffer, size_t offsetBytes);
    void BindMorph(GpuMesh& mesh);
    // The texture's GL name (uploaded if needed); a white pixel for nullptr.
    uint32_t Get(const Texture* texture, uint64_t frame);

    // Frees copies that no draw used within the last `maxIdleFrames` frames.
    void Collect(uint64_t frame, uint64_t maxIdleFrames);
    void Release();
    size_t MeshCount() const { return meshes_.size(); }
    size_t TextureCount() const { return textures_.size(); }

private:
    struct GpuTexture {
        uint32_t handle = 0;
        uint32_t version = 0;
        uint64_t lastUsedFrame = 0;
    };
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    uint32_t white_ = 0;
};

}  // namespace engine
