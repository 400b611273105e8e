// Renderer: shared and own materials; joining the world's draw list while enabled.
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"

namespace engine {

Material& Renderer::GetMaterial() {
    if (!ownMaterial_)
        ownMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : std::make_shared<Material>();
    return *ownMaterial_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
}

void Renderer::OnActivate() {
    RenderWorld::Join(registeredIn_, listIndex_, &RenderWorld::renderers, this);
}

void Renderer::OnDeactivate() {
    RenderWorld::Leave(registeredIn_, listIndex_, &RenderWorld::renderers, this);
}

}  // namespace engine
