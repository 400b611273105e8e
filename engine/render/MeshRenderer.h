// MeshRenderer: draws a mesh asset with a material at its object's transform.
//   { "type": "MeshRenderer", "mesh": "sample/meshes/Rock.json", "material": "sample/materials/Earth.json" }
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class TypeRegistry;

class MeshRenderer : public Renderer {
public:
    static void RegisterType(TypeRegistry& registry);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
    const Mesh* DrawnMesh() const override { return mesh.get(); }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
