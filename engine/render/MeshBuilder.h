// MeshBuilder: the procedural primitives our models are made of. Each builds a draft (shared
// vertices, smooth normals, optional blend-shape targets as whole positions); Finish turns a
// draft into MeshData, faceted (a normal per triangle, the low-poly look) or smooth.
//
// Placement: box, sphere, capsule, cylinder and cone are centred on the origin, their axis +Y;
// plane and ring lie flat at y = 0 facing +Y; spikes and the melting body stand on y = 0.
#pragma once

#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

struct MeshDraft {
    struct Target {
        std::string name;
        std::vector<Vec3> positions;  // the whole shape at full weight, one per vertex
    };
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<Target> targets;
    bool faceted = false;  // every face already has its own vertices and normal (box, plane, ring)
};

class MeshBuilder {
public:
    static MeshDraft Box(const Vec3& size);
    static MeshDraft Plane(float sizeX, float sizeZ, int subdivisions);
    static MeshDraft Ring(float innerRadius, float outerRadius, int segments);
    static MeshDraft Sphere(float radius, int segments, int rings);
    static MeshDraft Capsule(float radius, float height, int segments, int rings);
    static MeshDraft Cylinder(float radius, float height, int segments);
    static MeshDraft Cone(float radius, float height, int segments);
    // `count` spikes of up to `height`, their bases spread within `radius`. Blend shape
    // "Retract": at full weight every spike has sunk flat below y = 0.
    static MeshDraft Spikes(int count, float radius, float height, int segments, int seed);
    // A rounded body standing on y = 0. Blend shape "Melt": at full weight a low, spread puddle.
    static MeshDraft MeltingBody(float radius, float height, int segments, int rings);

    // Moves every vertex (and target) by `offset`.
    static void Translate(MeshDraft& draft, const Vec3& offset);
    // Faceted: each triangle gets its own three vertices and its face normal (targets too).
    static MeshData Finish(const MeshDraft& draft, bool faceted);
};

}  // namespace engine
