// SkinnedMeshRenderer: blend-shape weights and content registration.
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Keeps blend-shape weights in a list that may be shorter than the mesh's shape count, and
// registers the fields content can fill. Writes are checked against the current mesh, so set the
// mesh first: without one the count is 0 and each index is refused.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) {
        Log::Warning("SkinnedMeshRenderer: the mesh has " + std::to_string(BlendShapeCount()) +
                         " blend shapes, so index " + std::to_string(index) + " is ignored",
                     this);
        return;
    }
    // Grows only as far as needed: setting index 2 on an empty list makes three entries, with 0
    // and 1 at rest.
    if (blendShapeWeights.size() <= static_cast<size_t>(index))
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Checked against the stored list, not the mesh, so a shape whose weight was never set reads
    // as 0 without a warning.
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::RegisterType(TypeRegistry& r) {
    r.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("material", &SkinnedMeshRenderer::sharedMaterial_)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

}  // namespace engine
