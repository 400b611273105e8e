// SkinnedMeshRenderer: draws a mesh whose blend shapes (morph targets) are mixed on the GPU by
// weight: 0 is the mesh at rest, 100 the shape in full (values outside stretch it further).
//   { "type": "SkinnedMeshRenderer", "mesh": "sample/meshes/Spikes.json", "blendShapeWeights": [100] }
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class TypeRegistry;

class SkinnedMeshRenderer : public Renderer {
public:
    static void RegisterType(TypeRegistry& registry);

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
    const Mesh* DrawnMesh() const override { return mesh.get(); }
    bool IsSkinned() const override { return true; }

    int BlendShapeCount() const { return mesh ? mesh->BlendShapeCount() : 0; }
    // An index the mesh does not have is ignored with a warning naming the object.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    std::shared_ptr<Mesh> mesh;
    std::vector<float> blendShapeWeights;  // by blend-shape index; missing ones are 0
};

}  // namespace engine
