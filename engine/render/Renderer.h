// Renderer: the base of components that draw a mesh with a material (MeshRenderer,
// SkinnedMeshRenderer).
// Materials: `sharedMaterial` is the asset, possibly worn by many renderers; changing it changes
// them all. GetMaterial() gives this renderer its own copy (made on the first call, from the
// shared one) and from then on the renderer draws with that copy. SetMaterial/SetSharedMaterial
// put another material on and drop the copy.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class RenderWorld;

class Renderer : public Component {
public:
    Material& GetMaterial();
    const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }
    // What is drawn: the own copy, else the shared asset; nullptr draws plain white Lit.
    const Material* DrawnMaterial() const {
        return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
    }

    virtual const Mesh* DrawnMesh() const { return nullptr; }
    // Skinned renderers draw one by one with their blend-shape weights; the rest are batched.
    virtual bool IsSkinned() const { return false; }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    std::shared_ptr<Material> sharedMaterial_;  // content field "material"

private:
    std::shared_ptr<Material> ownMaterial_;
    RenderWorld* registeredIn_ = nullptr;
    uint32_t listIndex_ = 0;  // in its list of registeredIn_
};

}  // namespace engine
