// Mesh: primitive parameters in, vertices out; content registration and checks.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// Atomic, so meshes created on different threads still get different ids. Counting starts at 1, so
// 0 is never handed out at first.
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : id_(g_nextMeshId.fetch_add(1)) {}

// Adjusts the defaults that do not suit a primitive, then builds. A plane becomes 10 x 10 with one
// cell, and a capsule 2 tall, since the default height of 1 with radius 0.5 would leave no
// straight part. To use other parameters, set them on the result and call Build again.
std::shared_ptr<Mesh> Mesh::Create(MeshPrimitive p) {
    auto mesh = std::make_shared<Mesh>();
    mesh->primitive = p;
    if (p == MeshPrimitive::Plane) {
        mesh->size = {10.0f, 0.0f, 10.0f};
        mesh->segments = 1;
    }
    if (p == MeshPrimitive::Capsule) mesh->height = 2.0f;
    if (p == MeshPrimitive::Spikes) mesh->segments = 5;
    mesh->Build();
    return mesh;
}

// Clamps copies of the parameters, lets MeshBuilder make a draft, moves it by `offset`, and turns
// it into the final data. The members keep the values that were set, even out-of-range ones. The
// locals hide the members of the same names, so the code below must use the locals.
void Mesh::Build() {
    // Content is checked before it is built, but code can set anything: keep the builders safe.
    const int segments = std::clamp(this->segments, primitive == MeshPrimitive::Plane ? 1 : 3, 128);
    const int rings = std::clamp(this->rings, 2, 64);
    const int count = std::clamp(this->count, 1, 64);
    const float radius = std::max(this->radius, 1e-4f);
    const float height = std::max(this->height, 1e-4f);
    // Needs the clamped radius above. Staying just below it leaves the ring some width: with
    // radius 0.5 the inner radius is at most 0.4995.
    const float innerRadius = std::clamp(this->innerRadius, 0.0f, radius * 0.999f);
    const Vec3 size = glm::max(this->size, Vec3(1e-4f));
    MeshDraft draft;
    switch (primitive) {
        case MeshPrimitive::Box:
            draft = MeshBuilder::Box(size);
            break;
        case MeshPrimitive::Sphere:
            draft = MeshBuilder::Sphere(radius, segments, rings);
            break;
        case MeshPrimitive::Capsule:
            // A height below the diameter would leave no room for the two domes, so it is raised
            // to a sphere's.
            draft = MeshBuilder::Capsule(radius, std::max(height, 2.0f * radius), segments, rings);
            break;
        case MeshPrimitive::Cylinder:
            draft = MeshBuilder::Cylinder(radius, height, segments);
            break;
        case MeshPrimitive::Cone:
            draft = MeshBuilder::Cone(radius, height, segments);
            break;
        case MeshPrimitive::Plane:
            draft = MeshBuilder::Plane(size.x, size.z, segments);
            break;
        case MeshPrimitive::Ring:
            draft = MeshBuilder::Ring(innerRadius, radius, segments);
            break;
        case MeshPrimitive::Spikes:
            draft = MeshBuilder::Spikes(count, radius, height, segments, seed);
            break;
        case MeshPrimitive::MeltingBody:
            draft = MeshBuilder::MeltingBody(radius, height, segments, rings);
            break;
    }
    // Has to come before Finish, which computes the blend shape deltas and the bounds from the
    // draft's positions.
    if (offset != Vec3(0.0f)) MeshBuilder::Translate(draft, offset);
    data_ = MeshBuilder::Finish(draft, flatShading);
    // Tells GpuResources::Get that its copy is out of date. Changing parameters without calling
    // Build has no effect on what is drawn.
    ++version_;
}

// Shapes keep the order in which MeshBuilder added them, so "Retract" of Spikes and "Melt" of
// MeltingBody are both index 0. With equal names the first one wins.
int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < data_.blendShapes.size(); ++i) {
        if (data_.blendShapes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Mesh::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<MeshPrimitive>("MeshPrimitive", {{"Box", MeshPrimitive::Box},
                                                            {"Sphere", MeshPrimitive::Sphere},
                                                            {"Capsule", MeshPrimitive::Capsule},
                                                            {"Cylinder", MeshPrimitive::Cylinder},
                                                            {"Cone", MeshPrimitive::Cone},
                                                            {"Plane", MeshPrimitive::Plane},
                                                            {"Ring", MeshPrimitive::Ring},
                                                            {"Spikes", MeshPrimitive::Spikes},
                                                            {"MeltingBody", MeshPrimitive::MeltingBody}});
    r.Asset<Mesh>("Mesh")
        .Field("primitive", &Mesh::primitive)
        .Field("size", &Mesh::size)
        .Field("radius", &Mesh::radius)
        .Field("innerRadius", &Mesh::innerRadius)
        .Field("height", &Mesh::height)
        .Field("segments", &Mesh::segments)
        .Field("rings", &Mesh::rings)
        .Field("count", &Mesh::count)
        .Field("seed", &Mesh::seed)
        .Field("flatShading", &Mesh::flatShading)
        .Field("offset", &Mesh::offset)
        .Validate([](const Mesh& m, FieldErrors& e) {
            // The limits match the clamps in Build, so content that passes is built with the
            // numbers it states. Keep the two in step when changing a range. The checks do not
            // stop at the first error, so a file can get several at once.
            const MeshPrimitive p = m.primitive;
            if (p == MeshPrimitive::Box && (m.size.x <= 0 || m.size.y <= 0 || m.size.z <= 0))
                e.Add("size", "every edge of a box must be longer than 0");
            if (p == MeshPrimitive::Plane && (m.size.x <= 0 || m.size.z <= 0))
                e.Add("size", "a plane needs x and z longer than 0");
            if (p != MeshPrimitive::Box && p != MeshPrimitive::Plane && m.radius <= 0)
                e.Add("radius", "must be more than 0");
            if (p == MeshPrimitive::Ring && (m.innerRadius < 0 || m.innerRadius >= m.radius))
                e.Add("innerRadius", "must be at least 0 and less than radius");
            const bool tall = p == MeshPrimitive::Capsule || p == MeshPrimitive::Cylinder ||
                              p == MeshPrimitive::Cone || p == MeshPrimitive::Spikes ||
                              p == MeshPrimitive::MeltingBody;
            if (tall && m.height <= 0) e.Add("height", "must be more than 0");
            // Build would silently raise such a height; content gets an error instead.
            if (p == MeshPrimitive::Capsule && m.height < 2 * m.radius)
                e.Add("height", "a capsule is at least as tall as its diameter (2 x radius)");
            // Segments and rings are checked for every primitive, even those that do not use them:
            // a Box with 2 segments is rejected.
            const int minSegments = p == MeshPrimitive::Plane ? 1 : 3;
            if (m.segments < minSegments || m.segments > 128)
                e.Add("segments", "must be from " + std::to_string(minSegments) + " to 128");
            if (m.rings < 2 || m.rings > 64) e.Add("rings", "must be from 2 to 64");
            if (p == MeshPrimitive::Spikes && (m.count < 1 || m.count > 64))
                e.Add("count", "must be from 1 to 64");
        });
}

}  // namespace engine
