// Mesh: a mesh asset, described in content by a primitive and its parameters and built when it
// loads (kind "Mesh"):
//   { "kind": "Mesh", "primitive": "Sphere", "radius": 0.5, "segments": 10, "rings": 6 }
// Composed models are object templates whose parts each draw one such mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/data/Asset.h"
#include "engine/render/MeshData.h"

namespace engine {

class TypeRegistry;

enum class MeshPrimitive { Box, Sphere, Capsule, Cylinder, Cone, Plane, Ring, Spikes, MeltingBody };

class Mesh : public Asset {
public:
    Mesh();

    static void RegisterType(TypeRegistry& registry);
    // A mesh of this primitive with the default parameters, already built.
    static std::shared_ptr<Mesh> Create(MeshPrimitive primitive);

    // Rebuilds the vertices from the parameters below (after changing them in code).
    void Build();
    void OnLoaded() override { Build(); }

    const MeshData& Data() const { return data_; }
    // Unique for the life of the process (never reused), so GPU copies can be keyed by it.
    uint64_t Id() const { return id_; }
    // Changes at every Build, so GPU copies know when to upload again.
    uint32_t Version() const { return version_; }
    int BlendShapeCount() const { return static_cast<int>(data_.blendShapes.size()); }
    // -1 if there is none of that name.
    int GetBlendShapeIndex(const std::string& name) const;

    // Parameters (content fields of the same names).
    MeshPrimitive primitive = MeshPrimitive::Box;
    Vec3 size{1.0f};            // Box: edge lengths; Plane: x and z (y unused)
    float radius = 0.5f;        // Sphere, Capsule, Cylinder, Cone, MeltingBody; Ring: outer; Spikes: spread
    float innerRadius = 0.35f;  // Ring
    float height = 1.0f;        // Capsule (overall), Cylinder, Cone, MeltingBody; Spikes: the tallest
    int segments = 12;          // around the axis (Plane: subdivisions per side)
    int rings = 6;              // Sphere, Capsule, MeltingBody: bands from pole to pole (or top)
    int count = 7;              // Spikes
    int seed = 1;               // Spikes: their heights and spread
    bool flatShading = true;    // a normal per triangle: the faceted low-poly look
    Vec3 offset{0.0f};          // moves every vertex (e.g. to put a model's feet at its origin)

private:
    MeshData data_;
    uint64_t id_;
    uint32_t version_ = 0;
};

}  // namespace engine
