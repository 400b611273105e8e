// MeshData: the vertices of a mesh as the GPU takes them, with its blend shapes (morph targets:
// a position and normal offset per vertex, applied on the GPU by weight / 100).
// Triangles wind so that cross(b - a, c - a) points out of the surface; the renderer treats
// that (clockwise as seen from outside, in our left-handed space) as the front.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Space.h"

namespace engine {

struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;  // one per vertex
    std::vector<Vec3> deltaNormals;
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    std::vector<BlendShape> blendShapes;
    // Covers the mesh at rest and with each blend shape at full weight.
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    Vec3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    float BoundsRadius() const { return glm::length(boundsMax - boundsMin) * 0.5f; }
};

// The GPU draws at most this many blend shapes of one mesh.
inline constexpr int kMaxBlendShapes = 4;

}  // namespace engine
