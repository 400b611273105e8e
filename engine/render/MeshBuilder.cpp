// MeshBuilder: procedural primitives. Round shapes are lathes: a profile of (radius, height)
// points from bottom to top, turned about +Y; each profile step becomes a band of quads.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

struct ProfilePoint {
    float r;
    float y;
    bool crease = false;  // smooth shading keeps a hard edge here
};

// Follows the winding: counter-clockwise corners give a normal toward the viewer. The length check
// avoids a division by zero, which would put NaNs into the mesh.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : kUp;  // a collapsed triangle (a retracted spike) faces up
}

// Keeps the three vertex arrays the same length; the returned index is valid only within this
// draft.
uint32_t AddVertex(MeshDraft& d, const Vec3& p, const Vec3& n, const Vec2& uv) {
    d.positions.push_back(p);
    d.normals.push_back(n);
    d.uvs.push_back(uv);
    return static_cast<uint32_t>(d.positions.size() - 1);
}

// Adds triangle (a, b, c), flipped if needed so that it faces along `outward`.
void AddTriangle(MeshDraft& d, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    // Only the sign of the dot product matters, so neither vector needs to be normalised. Callers
    // can list corners in either order as long as `outward` points to the right side.
    const Vec3 n = glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]);
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    d.indices.insert(d.indices.end(), {a, b, c});
}

// Corners in order around the quad; all four get normal `n`.
void AddQuad(MeshDraft& d, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& n) {
    // The four vertices belong to this quad alone, so neighbouring faces never share a normal.
    const uint32_t a = AddVertex(d, p0, n, {0, 0});
    const uint32_t b = AddVertex(d, p1, n, {1, 0});
    const uint32_t c = AddVertex(d, p2, n, {1, 1});
    const uint32_t e = AddVertex(d, p3, n, {0, 1});
    AddTriangle(d, a, b, c, n);
    AddTriangle(d, a, c, e, n);
}

Vec2 SegmentNormal(const ProfilePoint& a, const ProfilePoint& b) {
    // Outward in the (radius, height) plane for a profile walked from bottom to top.
    Vec2 n(b.y - a.y, -(b.r - a.r));
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : Vec2(0.0f, 1.0f);
}

// Every band gets its own two rows of segments + 1 vertices, so bands never share any. Smoothness
// comes from equal normals where they meet, and a crease from different ones. The last column
// repeats the first column's place with u = 1, so that a texture can wrap round without running
// backwards.
void Lathe(MeshDraft& d, const std::vector<ProfilePoint>& profile, int segments) {
    const size_t count = profile.size();
    // v follows the distance along the profile, not the point count, so a texture is not squeezed
    // in short bands. A cylinder of radius 0.5 and height 1 has steps 0.5, 1 and 0.5, which puts
    // its points at v = 0, 0.25, 0.75 and 1.
    float totalLength = 0.0f;
    for (size_t k = 0; k + 1 < count; ++k)
        totalLength += glm::length(Vec2(profile[k + 1].r - profile[k].r, profile[k + 1].y - profile[k].y));
    float run = 0.0f;
    for (size_t k = 0; k + 1 < count; ++k) {
        const ProfilePoint& a = profile[k];
        const ProfilePoint& b = profile[k + 1];
        const Vec2 seg = SegmentNormal(a, b);
        Vec2 na = seg, nb = seg;
        // The average with the neighbouring step's normal. The band on the other side computes the
        // same sum, so shading runs smoothly across the joint; a crease keeps each band's own
        // normal.
        if (k > 0 && !a.crease) na = glm::normalize(SegmentNormal(profile[k - 1], a) + seg);
        if (k + 2 < count && !b.crease) nb = glm::normalize(seg + SegmentNormal(b, profile[k + 2]));
        // A rounded pole (not a cone's tip) faces straight along the axis.
        if (k == 0 && a.r <= 1e-6f && !a.crease) na = Vec2(0.0f, seg.y < 0.0f ? -1.0f : 1.0f);
        if (k + 2 == count && b.r <= 1e-6f && !b.crease) nb = Vec2(0.0f, seg.y < 0.0f ? -1.0f : 1.0f);
        const float step = glm::length(Vec2(b.r - a.r, b.y - a.y));
        const float va = totalLength > 0.0f ? run / totalLength : 0.0f;
        run += step;
        const float vb = totalLength > 0.0f ? run / totalLength : 1.0f;

        const uint32_t first = static_cast<uint32_t>(d.positions.size());
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            // phi = 0 points along +Z; a positive turn goes toward +X.
            const float sx = std::sin(u * kTwoPi), cz = std::cos(u * kTwoPi);
            AddVertex(d, {a.r * sx, a.y, a.r * cz}, {na.x * sx, na.y, na.x * cz}, {u, va});
            AddVertex(d, {b.r * sx, b.y, b.r * cz}, {nb.x * sx, nb.y, nb.x * cz}, {u, vb});
        }
        // The facing test uses the normal at the middle of the segment, the direction the flat
        // quad really faces.
        const float sMid = (0.5f / static_cast<float>(segments)) * kTwoPi;
        for (int s = 0; s < segments; ++s) {
            // Vertices alternate between the lower and the upper row: segment 0 uses a0 = 0, b0 =
            // 1, a1 = 2, b1 = 3, counted from `first`.
            const uint32_t a0 = first + 2 * s, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
            const float phi = static_cast<float>(s) / static_cast<float>(segments) * kTwoPi + sMid;
            const Vec3 outward(seg.x * std::sin(phi), seg.y, seg.x * std::cos(phi));
            // A row at radius 0 is a single point, where one of the quad's two triangles has no
            // area. Leaving it out makes the band a fan.
            if (a.r > 1e-6f) AddTriangle(d, a0, a1, b0, outward);
            if (b.r > 1e-6f) AddTriangle(d, a1, b1, b0, outward);
        }
    }
}

// Quarter ellipse from the side (angle 0) to the pole (angle 90 degrees), `steps` bands.
void AddDome(std::vector<ProfilePoint>& p, float baseY, float radius, float rise, int steps, bool up) {
    for (int j = 1; j <= steps; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(steps) * glm::half_pi<float>();
        // An exact 0, since the cosine of a rounded quarter turn is not quite 0 and Lathe
        // recognises a pole by its radius.
        const float r = j == steps ? 0.0f : radius * std::cos(t);
        p.push_back({r, baseY + (up ? 1.0f : -1.0f) * rise * std::sin(t)});
    }
}

// A small deterministic generator, so that a seed always gives the same spikes.
struct Lcg {
    uint32_t state;
    float Next() {
        // The unsigned arithmetic wraps by design. The top 24 bits are used, which a float holds
        // exactly, so the result is at least 0 and always below 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

}  // namespace

MeshDraft MeshBuilder::Box(const Vec3& size) {
    MeshDraft d;
    // Tells Finish that the vertices already carry face normals and need not be split again.
    d.faceted = true;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {kRight, kUp, kForward};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 n = axes[axis];
        const Vec3 u = axes[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3];
        // Axis i pairs with component i of the half size. For a size of (2, 1, 4), the faces along
        // kUp lie 0.5 from the centre and reach 2 along kForward and 1 along kRight.
        const float hn = h[axis], hu = h[(axis + 1) % 3], hv = h[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 c = n * (hn * sign);
            AddQuad(d, c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv, c - u * hu + v * hv,
                    n * sign);
        }
    }
    return d;
}

// A grid of (n + 1) x (n + 1) shared vertices, centred on the origin. The uvs are in mesh units
// rather than 0 to 1: a 10 x 10 plane runs from 0 to 10, so a texture keeps its scale when the
// plane grows.
MeshDraft MeshBuilder::Plane(float sizeX, float sizeZ, int subdivisions) {
    MeshDraft d;
    d.faceted = true;
    const int n = std::max(1, subdivisions);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            AddVertex(d, {(u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ}, kUp, {u * sizeX, v * sizeZ});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Each row has n + 1 vertices. With n = 2, the cell at j = 1, i = 0 has the corners a
            // = 3, b = 4, c = 6 and e = 7.
            const uint32_t a = static_cast<uint32_t>(j * (n + 1) + i), b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(n + 1), e = c + 1;
            AddTriangle(d, a, b, e, kUp);
            AddTriangle(d, a, e, c, kUp);
        }
    }
    return d;
}

// A flat band facing up, with inner and outer vertices alternating; u runs round the ring and v
// from the inner edge to the outer one. It has no underside.
MeshDraft MeshBuilder::Ring(float innerRadius, float outerRadius, int segments) {
    MeshDraft d;
    d.faceted = true;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float sx = std::sin(u * kTwoPi), cz = std::cos(u * kTwoPi);
        AddVertex(d, {innerRadius * sx, 0.0f, innerRadius * cz}, kUp, {u, 0.0f});
        AddVertex(d, {outerRadius * sx, 0.0f, outerRadius * cz}, kUp, {u, 1.0f});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t i0 = 2 * s, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
        AddTriangle(d, i0, o0, o1, kUp);
        AddTriangle(d, i0, o1, i1, kUp);
    }
    return d;
}

MeshDraft MeshBuilder::Sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> p{{0.0f, -radius}};
    // The poles are added separately with radius exactly 0. With 6 rings the points between lie at
    // -60, -30, 0, 30 and 60 degrees, which makes 6 bands.
    for (int j = 1; j < rings; ++j) {
        const float t =
            -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(j) / static_cast<float>(rings);
        p.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    p.push_back({0.0f, radius});
    MeshDraft d;
    Lathe(d, p, segments);
    return d;
}

// `height` covers the domes too: radius 0.5 and height 2 leave a straight part from -0.5 to 0.5.
// Each dome gets half the rings, so an odd number loses one: 7 gives 3 and 3.
MeshDraft MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    const int domeSteps = std::max(1, rings / 2);
    std::vector<ProfilePoint> p;
    // Lower dome from the bottom pole up to the equator, then the upper dome.
    for (int j = domeSteps; j >= 1; --j) {
        const float t = static_cast<float>(j) / static_cast<float>(domeSteps) * glm::half_pi<float>();
        p.push_back({j == domeSteps ? 0.0f : radius * std::cos(t), -half - radius * std::sin(t)});
    }
    p.push_back({radius, -half});
    // Without a straight part both equators are the same point; adding it twice would give Lathe a
    // step of length 0 with no proper normal.
    if (half > 0.0f) p.push_back({radius, half});
    AddDome(p, half, radius, radius, domeSteps, true);
    MeshDraft d;
    Lathe(d, p, segments);
    return d;
}

MeshDraft MeshBuilder::Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    MeshDraft d;
    // The creases keep the rims sharp under smooth shading, while the caps' centres count as poles
    // facing straight down and up.
    Lathe(d, {{0.0f, -h}, {radius, -h, true}, {radius, h, true}, {0.0f, h}}, segments);
    return d;
}

MeshDraft MeshBuilder::Cone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    MeshDraft d;
    // The crease at the tip keeps the slope's normal there; as a rounded pole it would face
    // straight up.
    Lathe(d, {{0.0f, -h}, {radius, -h, true}, {0.0f, h, true}}, segments);
    return d;
}

MeshDraft MeshBuilder::Spikes(int count, float radius, float height, int segments, int seed) {
    MeshDraft d;
    MeshDraft::Target retract{"Retract", {}};
    // Multiplying by an odd number modulo 2^32 maps different seeds to different states.
    Lcg rng{static_cast<uint32_t>(seed) * 2654435761u + 1u};
    const float goldenAngle = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        // A sunflower spread: the first spike near the middle and tallest, the outer ones
        // shorter and leaning out.
        const float t =
            count == 1 ? 0.0f : std::sqrt((static_cast<float>(i) + 0.3f) / static_cast<float>(count));
        const float angle = static_cast<float>(i) * goldenAngle;
        const Vec3 radial(std::sin(angle), 0.0f, std::cos(angle));
        const Vec3 base = radial * (radius * 0.8f * t);
        // Height and base radius each draw one number, in this order. Adding or reordering draws
        // changes the look of every existing seed.
        const float h = height * (1.0f - 0.45f * t) * (0.85f + 0.15f * rng.Next());
        const float baseRadius =
            std::max(radius * 0.05f, radius * 0.6f / std::sqrt(static_cast<float>(count))) *
            (0.85f + 0.3f * rng.Next());
        const float sink = 0.06f * h;  // the base sits just under the ground
        MeshDraft spike;
        // The profile starts at the rim rather than on the axis, so the spike has no bottom face;
        // the sunk base hides the opening.
        Lathe(spike, {{baseRadius, -sink, true}, {0.0f, h, true}}, segments);
        // Turning about up x radial tips the spike outward. The angle is 28 degrees times t: about
        // 6 for the first of 7 spikes and 27 for the last.
        const Quat tilt = glm::angleAxis(glm::radians(28.0f * t), glm::cross(kUp, radial));
        const uint32_t first = static_cast<uint32_t>(d.positions.size());
        for (size_t v = 0; v < spike.positions.size(); ++v) {
            const Vec3 local = spike.positions[v];
            d.positions.push_back(base + tilt * local);
            d.normals.push_back(tilt * spike.normals[v]);
            d.uvs.push_back(spike.uvs[v]);
            // Retracted: flattened into its own footprint, below the ground.
            retract.positions.push_back(base + Vec3(local.x, -sink - 0.01f, local.z));
        }
        // The spike's indices count from its own first vertex, so they are shifted to its place in
        // the combined draft.
        for (uint32_t index : spike.indices) d.indices.push_back(first + index);
    }
    d.targets.push_back(std::move(retract));
    return d;
}

// Stands on y = 0, unlike the centred capsule and cylinder. The sides end at 45% of the height,
// and the dome above fills the rest, so the top is at `height` exactly. All rings go to that
// single dome.
MeshDraft MeshBuilder::MeltingBody(float radius, float height, int segments, int rings) {
    const float shoulder = height * 0.45f;
    std::vector<ProfilePoint> p{
        {0.0f, 0.0f}, {radius * 0.82f, 0.0f, true}, {radius, height * 0.16f}, {radius, shoulder}};
    AddDome(p, shoulder, radius, height - shoulder, std::max(2, rings), true);
    MeshDraft d;
    Lathe(d, p, segments);
    MeshDraft::Target melt{"Melt", {}};
    melt.positions.reserve(d.positions.size());
    for (const Vec3& v : d.positions) {
        // A function of the position only, so that vertices on one spot stay together.
        const float up = std::clamp(v.y / height, 0.0f, 1.0f);
        const float phi = std::atan2(v.x, v.z);
        const float spread =
            (1.3f + 0.7f * (1.0f - up)) * (1.0f + 0.16f * std::sin(5.0f * phi) * (1.0f - 0.5f * up));
        melt.positions.push_back({v.x * spread, v.y * 0.14f, v.z * spread});
    }
    d.targets.push_back(std::move(melt));
    return d;
}

void MeshBuilder::Translate(MeshDraft& draft, const Vec3& offset) {
    // Targets hold full positions, not deltas. If they stayed behind, blending toward a shape
    // would also undo the offset.
    for (Vec3& p : draft.positions) p += offset;
    for (MeshDraft::Target& t : draft.targets) {
        for (Vec3& p : t.positions) p += offset;
    }
}

MeshData MeshBuilder::Finish(const MeshDraft& draft, bool faceted) {
    MeshData m;
    const size_t shapeCount = draft.targets.size();
    std::vector<std::vector<Vec3>> targetPositions(shapeCount), targetNormals(shapeCount);

    // Flat shading needs a normal per triangle, so each triangle gets three vertices of its own.
    // Drafts marked faceted already have theirs and take the other branch, which keeps their
    // smaller vertex count.
    if (faceted && !draft.faceted) {
        const size_t n = draft.indices.size();
        m.positions.reserve(n);
        m.normals.reserve(n);
        m.uvs.reserve(n);
        m.indices.reserve(n);
        for (size_t i = 0; i + 2 < n; i += 3) {
            const uint32_t ia = draft.indices[i], ib = draft.indices[i + 1], ic = draft.indices[i + 2];
            const Vec3 fn = FaceNormal(draft.positions[ia], draft.positions[ib], draft.positions[ic]);
            // Vertices and target positions are pushed in the same corner order, so entry v means
            // the same corner in all the arrays.
            for (uint32_t idx : {ia, ib, ic}) {
                m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
                m.positions.push_back(draft.positions[idx]);
                m.normals.push_back(fn);
                m.uvs.push_back(draft.uvs[idx]);
            }
            for (size_t s = 0; s < shapeCount; ++s) {
                const auto& tp = draft.targets[s].positions;
                // The target's triangle has its own facing, so lighting follows the shape as it
                // deforms.
                const Vec3 tn = FaceNormal(tp[ia], tp[ib], tp[ic]);
                for (uint32_t idx : {ia, ib, ic}) {
                    targetPositions[s].push_back(tp[idx]);
                    targetNormals[s].push_back(tn);
                }
            }
        }
    } else {
        m.positions = draft.positions;
        m.normals = draft.normals;
        m.uvs = draft.uvs;
        m.indices = draft.indices;
        // Smooth targets: area-weighted vertex normals, measured the same way at rest, so that
        // the rest shape plus the delta is the target's own normal.
        auto accumulate = [&](const std::vector<Vec3>& pos) {
            std::vector<Vec3> acc(pos.size(), Vec3(0.0f));
            for (size_t i = 0; i + 2 < draft.indices.size(); i += 3) {
                const uint32_t a = draft.indices[i], b = draft.indices[i + 1], c = draft.indices[i + 2];
                // Left unnormalised on purpose: the cross product's length is twice the triangle's
                // area, which is what weights the sum.
                const Vec3 fn = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
                acc[a] += fn;
                acc[b] += fn;
                acc[c] += fn;
            }
            for (Vec3& v : acc) {
                const float len = glm::length(v);
                v = len > 1e-12f ? v / len : kUp;
            }
            return acc;
        };
        if (shapeCount > 0) {
            const std::vector<Vec3> rest = accumulate(draft.positions);
            for (size_t s = 0; s < shapeCount; ++s) {
                targetPositions[s] = draft.targets[s].positions;
                targetNormals[s] = accumulate(draft.targets[s].positions);
                // Seam vertices collect only the triangles on their own side. The same holds for
                // `rest`, so the difference leaves that out, and a target equal to the rest shape
                // changes no normal.
                for (size_t v = 0; v < rest.size(); ++v)
                    targetNormals[s][v] = m.normals[v] + (targetNormals[s][v] - rest[v]);
            }
        }
    }

    for (size_t s = 0; s < shapeCount; ++s) {
        BlendShape shape;
        shape.name = draft.targets[s].name;
        shape.deltaPositions.resize(m.positions.size());
        shape.deltaNormals.resize(m.positions.size());
        for (size_t v = 0; v < m.positions.size(); ++v) {
            // Stored as differences from the final vertices, so a weight of 0 gives the rest shape
            // and a weight of 1 the full target position.
            shape.deltaPositions[v] = targetPositions[s][v] - m.positions[v];
            shape.deltaNormals[v] = targetNormals[s][v] - m.normals[v];
        }
        m.blendShapes.push_back(std::move(shape));
    }

    if (!m.positions.empty()) {
        // Starting from a real vertex keeps the origin out of the bounds of a mesh that was moved
        // away from it.
        m.boundsMin = m.boundsMax = m.positions[0];
        for (const Vec3& p : m.positions) {
            m.boundsMin = glm::min(m.boundsMin, p);
            m.boundsMax = glm::max(m.boundsMax, p);
        }
        // The targets count too, so the bounds hold the mesh at rest, with any one shape at full
        // weight, and at every blend between the two.
        for (const auto& tp : targetPositions) {
            for (const Vec3& p : tp) {
                m.boundsMin = glm::min(m.boundsMin, p);
                m.boundsMax = glm::max(m.boundsMax, p);
            }
        }
    }
    return m;
}

}  // namespace engine
