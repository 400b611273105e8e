// MeshRenderer: content registration (drawing is the renderer's).
#include "engine/render/MeshRenderer.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void MeshRenderer::RegisterType(TypeRegistry& r) {
    r.Component<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::sharedMaterial_);
}

}  // namespace engine
