// Procedural meshes: well-formed triangles facing out, the counts the builders promise, bounds,
// and the two blend shapes (spikes retract below the ground, the body melts into a puddle).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshData;
using engine::MeshPrimitive;
using engine::Vec3;

// Starts from a bare Mesh rather than Mesh::Create so that the shading and sizes are set before
// the one Build call that turns them into vertices.
std::shared_ptr<Mesh> Make(MeshPrimitive p, bool faceted = true) {
    auto m = std::make_shared<Mesh>();
    m->primitive = p;
    m->flatShading = faceted;
    if (p == MeshPrimitive::Plane) m->size = {4, 0, 4};
    if (p == MeshPrimitive::Capsule) m->height = 2.0f;
    m->Build();
    return m;
}

// Applies blend shape `s` at full weight.
std::vector<Vec3> Shaped(const MeshData& d, size_t s) {
    // Deltas are offsets from the rest position, one per vertex, so they are added to a copy and
    // the mesh data stays at rest. The mesh must have a shape `s`.
    std::vector<Vec3> out(d.positions);
    for (size_t v = 0; v < out.size(); ++v) out[v] += d.blendShapes[s].deltaPositions[v];
    return out;
}

struct PrimitiveCase {
    MeshPrimitive primitive;
    bool closedAroundOrigin;  // every face points away from the origin
};

// The parameter pairs a primitive with the faceted flag, so both shading styles go through the
// same checks.
class EveryPrimitive : public testing::TestWithParam<std::tuple<PrimitiveCase, bool>> {};

TEST_P(EveryPrimitive, TrianglesAreWellFormedAndFaceOutward) {
    const auto [c, faceted] = GetParam();
    const auto mesh = Make(c.primitive, faceted);
    const MeshData& d = mesh->Data();
    // These size checks are ASSERTs because the loops below index normals by vertex and read
    // indices in threes; going on after a mismatch would read out of range.
    ASSERT_GT(d.TriangleCount(), 0u);
    ASSERT_EQ(d.indices.size() % 3, 0u);
    ASSERT_EQ(d.normals.size(), d.VertexCount());
    ASSERT_EQ(d.uvs.size(), d.VertexCount());
    for (const Vec3& n : d.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (size_t i = 0; i < d.indices.size(); i += 3) {
        const uint32_t a = d.indices[i], b = d.indices[i + 1], e = d.indices[i + 2];
        // Testing the largest of the three corners covers them all before any position is read.
        ASSERT_LT(std::max({a, b, e}), d.VertexCount());
        const Vec3 pa = d.positions[a], pb = d.positions[b], pc = d.positions[e];
        // The order of the corners decides the sign: swapping two of them turns this vector round,
        // which is how a wrongly wound triangle shows up.
        const Vec3 face = glm::cross(pb - pa, pc - pa);
        // A triangle with no area has no direction to compare, so it is passed over.
        if (glm::length(face) < 1e-8f) continue;
        // Winding agrees with the normals the shading uses...
        EXPECT_GT(glm::dot(face, d.normals[a] + d.normals[b] + d.normals[e]), 0.0f) << "triangle " << i / 3;
        // ...and points out of the solid.
        if (c.closedAroundOrigin) {
            // The triangle's centre serves as the outward direction, which works only for a solid
            // around the origin. A face lying in a plane through the origin would give 0 and fail.
            EXPECT_GT(glm::dot(face, (pa + pb + pc) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
    // This catches bounds that are too tight, not too loose: a mesh with a blend shape may need
    // bounds larger than its rest shape. The small margin absorbs rounding.
    for (const Vec3& p : d.positions) {
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, d.boundsMin - 1e-5f)));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(p, d.boundsMax + 1e-5f)));
    }
}

// Nine primitives times two shading styles make 18 tests.
INSTANTIATE_TEST_SUITE_P(Meshes, EveryPrimitive,
                         testing::Combine(testing::Values(PrimitiveCase{MeshPrimitive::Box, true},
                                                          PrimitiveCase{MeshPrimitive::Sphere, true},
                                                          PrimitiveCase{MeshPrimitive::Capsule, true},
                                                          PrimitiveCase{MeshPrimitive::Cylinder, true},
                                                          PrimitiveCase{MeshPrimitive::Cone, true},
                                                          PrimitiveCase{MeshPrimitive::Plane, false},
                                                          PrimitiveCase{MeshPrimitive::Ring, false},
                                                          PrimitiveCase{MeshPrimitive::Spikes, false},
                                                          PrimitiveCase{MeshPrimitive::MeltingBody, false}),
                                          testing::Bool()));

TEST(MeshCounts, BuildersMakeTheVerticesTheySay) {
    struct Case {
        const char* what;
        engine::MeshDraft draft;
        bool faceted;
        size_t vertices, triangles;
    };
    // Faceted does not always mean three vertices per triangle: the box keeps 6 faces * 4 corners
    // = 24, not 36. The plane has 3 * 3 grid points and 4 quads of 2 triangles. The ring has 2
    // rows of 17, since 16 segments need one more column to close.
    const Case cases[] = {
        {"box", engine::MeshBuilder::Box({2, 1, 4}), true, 24, 12},
        {"plane 2x2", engine::MeshBuilder::Plane(4, 4, 2), true, 9, 8},
        {"ring of 16", engine::MeshBuilder::Ring(0.5f, 1, 16), true, 34, 32},
        // Two pole fans of 10 and 4 bands of 10 quads, three corners per triangle when faceted.
        {"faceted sphere 10x6", engine::MeshBuilder::Sphere(1, 10, 6), true, 300, 100},
        {"cylinder of 8", engine::MeshBuilder::Cylinder(1, 2, 8), false, 54, 32},
    };
    for (const Case& c : cases) {
        const MeshData d = engine::MeshBuilder::Finish(c.draft, c.faceted);
        EXPECT_EQ(d.VertexCount(), c.vertices) << c.what;
        EXPECT_EQ(d.TriangleCount(), c.triangles) << c.what;
    }
}

TEST(MeshShapes, BoxBoundsAndSmoothSphereNormalsFollowTheShape) {
    auto box = Mesh::Create(MeshPrimitive::Box);
    box->size = {2, 1, 4};
    // The offset lifts the box by half its height of 1, so y runs from 0 to 1 while x and z stay
    // centred.
    box->offset = {0, 0.5f, 0};
    box->Build();
    EXPECT_EQ(box->Data().boundsMin, Vec3(-1, 0, -2));
    EXPECT_EQ(box->Data().boundsMax, Vec3(1, 1, 2));

    // Smooth shading is needed here: only then can a vertex normal follow the radius instead of
    // the flat face it belongs to.
    const MeshData sphere = engine::MeshBuilder::Finish(engine::MeshBuilder::Sphere(2, 12, 8), false);
    for (size_t v = 0; v < sphere.VertexCount(); ++v) {
        EXPECT_NEAR(glm::length(sphere.positions[v]), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(sphere.normals[v], glm::normalize(sphere.positions[v])), 1.0f, 1e-4f);
    }
}

TEST(MeshShapes, RebuildingChangesTheVersionButNotTheId) {
    auto mesh = Mesh::Create(MeshPrimitive::Sphere);
    const uint64_t id = mesh->Id();
    const uint32_t version = mesh->Version();
    // The count is copied out now because Build replaces the data it is read from.
    const size_t before = mesh->Data().VertexCount();
    mesh->segments = 20;
    mesh->Build();
    EXPECT_EQ(mesh->Id(), id);
    EXPECT_NE(mesh->Version(), version);
    EXPECT_GT(mesh->Data().VertexCount(), before);
    EXPECT_NE(Mesh::Create(MeshPrimitive::Sphere)->Id(), id);
}

TEST(MeshBlendShapes, SpikesRetractBelowTheGroundAtFullWeight) {
    auto spikes = Mesh::Create(MeshPrimitive::Spikes);
    const MeshData& d = spikes->Data();
    ASSERT_EQ(spikes->BlendShapeCount(), 1);
    EXPECT_EQ(spikes->GetBlendShapeIndex("Retract"), 0);
    EXPECT_EQ(spikes->GetBlendShapeIndex("Melt"), -1);
    float top = 0;
    for (const Vec3& p : d.positions) top = std::max(top, p.y);
    // The highest vertex must pass 80% of the nominal height, so the spikes need not reach it
    // exactly.
    EXPECT_GT(top, spikes->height * 0.8f) << "out at weight 0";
    for (const Vec3& p : Shaped(d, 0)) EXPECT_LT(p.y, 0.0f) << "in at weight 100";
    // The loop below reads one normal delta per vertex, so a short list has to stop the test here.
    // A sideways normal (1, 0, 0), for example, needs the delta (-1, 1, 0) to end up facing up.
    ASSERT_EQ(d.blendShapes[0].deltaNormals.size(), d.VertexCount());
    // The flattened spikes face up.
    for (size_t v = 0; v < d.VertexCount(); ++v)
        EXPECT_NEAR(glm::dot(d.normals[v] + d.blendShapes[0].deltaNormals[v], engine::kUp), 1.0f, 1e-4f);
}

TEST(MeshBlendShapes, TheBodyMeltsIntoALowWidePuddle) {
    for (bool faceted : {true, false}) {
        auto body = Make(MeshPrimitive::MeltingBody, faceted);
        const MeshData& d = body->Data();
        ASSERT_EQ(body->GetBlendShapeIndex("Melt"), 0);
        // Measures the highest point and the largest distance from the vertical axis, so width
        // counts the same in every direction around the body.
        auto extent = [](const std::vector<Vec3>& ps) {
            float top = 0, wide = 0;
            for (const Vec3& p : ps) top = std::max(top, p.y), wide = std::max(wide, std::hypot(p.x, p.z));
            return std::pair(top, wide);
        };
        const auto [restTop, restWide] = extent(d.positions);
        const auto [meltTop, meltWide] = extent(Shaped(d, 0));
        EXPECT_NEAR(restTop, body->height, 1e-4f);
        EXPECT_LT(meltTop, restTop * 0.2f);
        EXPECT_GT(meltWide, restWide * 1.3f);
        // The bounds are measured along x but the width along a radius, and the widest vertex may
        // lie off the axis; at 20 degrees its x is about 0.94 of the radius. The rest shape alone
        // could not pass, being under 1 / 1.3 = 0.77 of the melted width.
        EXPECT_GE(d.boundsMax.x, meltWide * 0.9f) << "bounds cover the melted shape";
        for (const Vec3& p : Shaped(d, 0)) EXPECT_GE(p.y, -1e-5f) << "it stays on the ground";
    }
}

}  // namespace
