// RenderTypes: registers the render area's component types and asset kinds for content files.
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/BillboardBar.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

// Passes one registry to the static RegisterType of ten classes in turn: the mesh, texture and
// material first, then the camera, the light and the drawables. Nothing is kept here, so a new
// class reaches the registry through this function only once its own call is added.
void RegisterRenderTypes(TypeRegistry& r) {
    Mesh::RegisterType(r);
    Texture::RegisterType(r);
    Material::RegisterType(r);
    Camera::RegisterType(r);
    DirectionalLight::RegisterType(r);
    MeshRenderer::RegisterType(r);
    SkinnedMeshRenderer::RegisterType(r);
    ParticleSystem::RegisterType(r);
    BlobShadow::RegisterType(r);
    BillboardBar::RegisterType(r);
}

}  // namespace engine
