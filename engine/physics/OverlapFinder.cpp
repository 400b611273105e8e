// OverlapFinder: the grid of bounds and the exact tests of our shapes.
#include "engine/physics/OverlapFinder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Prefetch.h"

namespace engine {

namespace {

// A collider that would fill more cells than this is tested against the whole other set.
constexpr int64_t kMaxCellsPerEntry = 1024;
// How many movers ahead a walk over them asks for the memory of an entry.
constexpr uint32_t kLookAhead = 8;
// Cells beyond this (in cell units) are clamped: far-out colliders share the outer cells.
constexpr float kCellLimit = 1.0e6f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

float PointSegmentDistance2(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    const Vec3 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// The closest points of two segments.
float SegmentSegmentDistance2(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kEps && e <= kEps) {
        return glm::dot(r, r);
    }
    if (a <= kEps) {
        t = Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const Vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

// The tests below read a shape's fields by name, so that they take a Shape or an Entry alike.

// Squared distance from a point to a box (zero inside).
template <class S>
float PointBoxDistance2(const Vec3& p, const S& box) {
    const Vec3 d = p - box.center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float v = glm::dot(d, box.axes[i]);
        const float out = std::fabs(v) - box.half[i];
        if (out > 0.0f) sum += out * out;
    }
    return sum;
}

// Squared distance from a segment to a box. The distance to a convex set is convex along the
// segment, so a golden-section search finds its least value.
template <class S>
float SegmentBoxDistance2(const Vec3& a, const Vec3& b, const S& box) {
    constexpr float kRatio = 0.618033988f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = PointBoxDistance2(a + (b - a) * x1, box), f2 = PointBoxDistance2(a + (b - a) * x2, box);
    for (int i = 0; i < 40 && f1 > 0.0f && f2 > 0.0f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = PointBoxDistance2(a + (b - a) * x1, box);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = PointBoxDistance2(a + (b - a) * x2, box);
        }
    }
    return std::min({f1, f2, PointBoxDistance2(a, box), PointBoxDistance2(b, box)});
}

// Separating axes: boxes are at most `slop` apart unless one of the fifteen axes shows a gap.
template <class S>
bool BoxesTouch(const S& a, const S& b, float slop) {
    const Vec3 t = b.center - a.center;
    auto gap = [&](const Vec3& axis) {
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::fabs(glm::dot(axis, a.axes[i]));
            rb += b.half[i] * std::fabs(glm::dot(axis, b.axes[i]));
        }
        return std::fabs(glm::dot(t, axis)) - ra - rb > slop;
    };
    for (int i = 0; i < 3; ++i) {
        if (gap(a.axes[i]) || gap(b.axes[i])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float len2 = glm::dot(axis, axis);
            if (len2 < 1e-6f) continue;  // parallel edges: the face axes decide
            if (gap(axis / std::sqrt(len2))) return false;
        }
    }
    return true;
}

// How far the shape reaches below a plane's surface (positive: it is above by that much).
template <class S>
float PlaneClearance(const S& plane, const S& s) {
    const Vec3& n = plane.axes[1];
    using Kind = OverlapFinder::Shape::Kind;
    switch (s.kind) {
        case Kind::Sphere:
            return glm::dot(n, s.center - plane.center) - s.radius;
        case Kind::Capsule:
            return std::min(glm::dot(n, s.end0 - plane.center), glm::dot(n, s.end1 - plane.center)) -
                   s.radius;
        case Kind::Box: {
            float reach = 0.0f;
            for (int i = 0; i < 3; ++i) reach += s.half[i] * std::fabs(glm::dot(n, s.axes[i]));
            return glm::dot(n, s.center - plane.center) - reach;
        }
        case Kind::Plane:
            break;
    }
    return 1.0f;  // two planes never meet here (both are static)
}

template <class S>
bool TouchingShapes(const S& first, const S& second, float slop) {
    const bool swap = static_cast<int>(second.kind) < static_cast<int>(first.kind);
    const S& a = swap ? second : first;
    const S& b = swap ? first : second;
    using Kind = OverlapFinder::Shape::Kind;
    if (b.kind == Kind::Plane) return PlaneClearance(b, a) <= slop;
    auto within = [](float distance2, float reach) { return distance2 <= reach * reach; };
    switch (a.kind) {
        case Kind::Sphere: {
            const float reach = a.radius + slop;
            if (b.kind == Kind::Sphere) {
                const Vec3 d = a.center - b.center;
                return within(glm::dot(d, d), reach + b.radius);
            }
            if (b.kind == Kind::Box) return within(PointBoxDistance2(a.center, b), reach);
            return within(PointSegmentDistance2(a.center, b.end0, b.end1), reach + b.radius);
        }
        case Kind::Box:
            if (b.kind == Kind::Box) return BoxesTouch(a, b, slop);
            return within(SegmentBoxDistance2(b.end0, b.end1, a), b.radius + slop);
        case Kind::Capsule:
            return within(SegmentSegmentDistance2(a.end0, a.end1, b.end0, b.end1),
                          a.radius + b.radius + slop);
        case Kind::Plane:
            break;
    }
    return false;
}

}  // namespace

OverlapFinder::OverlapFinder(float slop) : slop_(slop) {}

bool OverlapFinder::Touching(const Shape& a, const Shape& b, float slop) {
    return TouchingShapes(a, b, slop);
}

// A sphere mover's step reads and writes the first line of its entry, and the statics it keeps
// lie in one other line (the put of the movers asks for those two).
static_assert(alignof(OverlapFinder::Entry) == kCacheLine, "an entry starts a cache line");
static_assert(offsetof(OverlapFinder::Entry, id) == kCacheLine, "a sphere's entry is one cache line");
static_assert(sizeof(OverlapFinder::Entry) == 3 * kCacheLine, "an entry is three cache lines");
static_assert(WithinLines(offsetof(OverlapFinder::Entry, staticsAt),
                          offsetof(OverlapFinder::Entry, statics) + sizeof(OverlapFinder::Entry::statics) -
                              offsetof(OverlapFinder::Entry, staticsAt),
                          2),
              "the statics a mover keeps share one line");

void OverlapFinder::Bound(Entry& e) const {
    Vec3 reach(0.0f);
    Vec3 lo = e.center, hi = e.center;
    switch (e.kind) {
        case Shape::Kind::Sphere:
            PlaceSphere(e, e.center);
            return;
        case Shape::Kind::Box:
            for (int i = 0; i < 3; ++i) reach += glm::abs(e.axes[i]) * e.half[i];
            break;
        case Shape::Kind::Capsule:
            lo = glm::min(e.end0, e.end1);
            hi = glm::max(e.end0, e.end1);
            reach = Vec3(e.radius);
            break;
        case Shape::Kind::Plane:
            e.lo = Vec3(-INFINITY);
            e.hi = Vec3(INFINITY);
            return;
    }
    e.lo = lo - reach - Vec3(slop_);
    e.hi = hi + reach + Vec3(slop_);
}

int32_t OverlapFinder::CellOf(float v) const {
    return static_cast<int32_t>(std::clamp(std::floor(v * perCell_), -kCellLimit, kCellLimit));
}

uint32_t OverlapFinder::Bucket(int32_t x, int32_t z, uint32_t mask) {
    // Cells of one 4 by 4 tile share 16 buckets side by side, tiles are hashed: neighbouring
    // cells (those one collider covers, and those of colliders placed next to each other) are
    // near each other in memory.
    const uint32_t ux = static_cast<uint32_t>(x), uz = static_cast<uint32_t>(z);
    const uint32_t h = (ux >> 2) * 73856093u ^ (uz >> 2) * 19349663u;
    return (((h ^ (h >> 15)) << 4) | ((ux & 3u) << 2) | (uz & 3u)) & mask;
}

OverlapFinder::Place OverlapFinder::Cover(Entry& e) const {
    e.cellX1 = e.cellX - 1;
    if (e.kind == Shape::Kind::Plane) return Place::Large;
    if (!Finite(e.lo) || !Finite(e.hi)) return Place::Lost;  // it touches nothing
    const int32_t x0 = CellOf(e.lo.x), x1 = CellOf(e.hi.x), z0 = CellOf(e.lo.z), z1 = CellOf(e.hi.z);
    e.cellX = x0;
    e.cellZ = z0;
    if ((static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1) > kMaxCellsPerEntry) {
        e.cellX1 = x0 - 1;
        return Place::Large;
    }
    e.cellX1 = x1;
    e.cellZ1 = z1;
    return Place::Grid;
}

void OverlapFinder::Index(std::vector<Entry>& entries, Grid& grid) const {
    if (grid.cells.capacity() < 4 * entries.size()) {
        grid.cells.reserve(4 * entries.size());
        grid.sorted.reserve(4 * entries.size());
        grid.start.reserve(8 * entries.size() + 1);
        grid.large.reserve(entries.size());
    }
    grid.cells.clear();
    grid.large.clear();
    for (uint32_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        const Place place = Cover(e);
        if (place == Place::Large) grid.large.push_back(i);
        if (place != Place::Grid) continue;
        for (int32_t x = e.cellX; x <= e.cellX1; ++x) {
            for (int32_t z = e.cellZ; z <= e.cellZ1; ++z)
                grid.cells.push_back({x, z, Tag(i, x, z, e.cellX, e.cellZ), 0});
        }
    }
    uint32_t buckets = 16;
    while (buckets < grid.cells.size()) buckets *= 2;
    grid.mask = buckets - 1;
    grid.start.assign(buckets + 1, 0);
    for (Cell& c : grid.cells) {
        c.next = Bucket(c.x, c.z, grid.mask);
        ++grid.start[c.next + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) grid.start[b + 1] += grid.start[b];
    grid.sorted.resize(grid.cells.size());
    // Each bucket's start serves as its cursor, then is moved back.
    for (const Cell& c : grid.cells) grid.sorted[grid.start[c.next]++] = c;
    for (uint32_t b = buckets; b > 0; --b) grid.start[b] = grid.start[b - 1];
    grid.start[0] = 0;
}

void OverlapFinder::Test(const Entry& a, const Entry& b, ContactTracker& contacts) const {
    if (a.group == b.group) return;  // one body, or two statics
    if (a.lo.x > b.hi.x || b.lo.x > a.hi.x || a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z ||
        b.lo.z > a.hi.z)
        return;
    if (TouchingShapes(a, b, slop_)) contacts.AddTouching(a.id, b.id, a.trigger || b.trigger);
}

void OverlapFinder::PutMovers(ContactTracker& contacts) {
    Chains& mg = moverGrid_;
    const Grid& sg = staticGrid_;
    const size_t count = movers_.size();
    // Room for a few cells a mover, so that colliders spreading over more cells as they move do
    // not make a steady phase allocate; only joins grow the lists.
    if (mg.cells.capacity() < 4 * count) {
        mg.cells.reserve(4 * count);
        mg.large.reserve(count);
    }
    uint32_t buckets = 16;
    while (buckets < 4 * count) buckets *= 2;
    mg.mask = buckets - 1;
    mg.head.assign(buckets, kNone);
    mg.cells.clear();
    mg.large.clear();
    const bool statics = !sg.sorted.empty();
    for (uint32_t i = 0; i < count; ++i) {
        // The entries were placed a whole walk ago and have left the cache since.
        if (i + kLookAhead < count) {
            const Entry& next = movers_[i + kLookAhead];
            PrefetchForWrite(&next);
            PrefetchForWrite(&next.staticsAt);  // the statics it keeps
        }
        Entry& e = movers_[i];
        const int32_t x0 = e.cellX, z0 = e.cellZ, x1 = e.cellX1, z1 = e.cellZ1;
        const Place place = Cover(e);
        if (place == Place::Large) mg.large.push_back(i);
        if (place != Place::Grid) {
            e.staticsAt = 0;
            continue;
        }
        // The statics in a mover's cells are the same as long as its cells and their grid are:
        // most steps test those it kept instead of looking them up.
        const bool kept = statics && e.staticsAt == staticGrids_ && x0 == e.cellX && z0 == e.cellZ &&
                          x1 == e.cellX1 && z1 == e.cellZ1;
        if (kept) {
            for (uint32_t k = 0; k < e.staticCount; ++k) Test(e, statics_[e.statics[k]], contacts);
        } else {
            e.staticsAt = statics ? staticGrids_ : 0;
            e.staticCount = 0;
        }
        for (int32_t x = e.cellX; x <= e.cellX1; ++x) {
            for (int32_t z = e.cellZ; z <= e.cellZ1; ++z) {
                const uint32_t b = Bucket(x, z, mg.mask);
                for (uint32_t k = mg.head[b]; k != kNone;) {
                    const Cell& m = mg.cells[k];
                    k = m.next;
                    if (m.x != x || m.z != z || !Owns(x, z, e.cellX, e.cellZ, m.tag)) continue;
                    Test(movers_[m.tag >> 2], e, contacts);
                }
                if (statics && !kept) {
                    const uint32_t sb = Bucket(x, z, sg.mask);
                    for (uint32_t k = sg.start[sb]; k < sg.start[sb + 1]; ++k) {
                        const Cell& s = sg.sorted[k];
                        if (s.x != x || s.z != z || !Owns(x, z, e.cellX, e.cellZ, s.tag)) continue;
                        const uint32_t index = s.tag >> 2;
                        if (e.staticCount < kKeptStatics)
                            e.statics[e.staticCount++] = index;
                        else
                            e.staticsAt = 0;  // too many to keep: looked up again next step
                        Test(e, statics_[index], contacts);
                    }
                }
                mg.cells.push_back({x, z, Tag(i, x, z, e.cellX, e.cellZ), mg.head[b]});
                mg.head[b] = static_cast<uint32_t>(mg.cells.size() - 1);
            }
        }
    }
}

void OverlapFinder::FindPairs(ContactTracker& contacts) {
    if (!staticsIndexed_) {
        Index(statics_, staticGrid_);
        staticsIndexed_ = true;
        ++staticGrids_;
        if (staticGrids_ == 0) staticGrids_ = 1;  // 0 stands for none
    }
    // Movers with movers, and movers with statics in the grid.
    PutMovers(contacts);
    const Chains& mg = moverGrid_;
    const Grid& sg = staticGrid_;
    auto inGrid = [](const Entry& e) { return e.cellX1 >= e.cellX; };
    // What is too large for the grid meets everything of the other kind.
    for (size_t i = 0; i < mg.large.size(); ++i) {
        const Entry& a = movers_[mg.large[i]];
        for (size_t j = i + 1; j < mg.large.size(); ++j) Test(a, movers_[mg.large[j]], contacts);
        for (const Entry& e : movers_) {
            if (inGrid(e)) Test(a, e, contacts);
        }
        for (const Cell& c : sg.sorted) {
            // Each grid static once: in the first of its cells.
            if ((c.tag & (kFirstX | kFirstZ)) == (kFirstX | kFirstZ)) Test(a, statics_[c.tag >> 2], contacts);
        }
        for (const Entry& e : moving_) Test(a, e, contacts);
    }
    for (uint32_t s : sg.large) {
        for (const Entry& m : movers_) {
            if (!Finite(m.lo) || !Finite(m.hi)) continue;
            Test(m, statics_[s], contacts);
        }
    }
    if (!moving_.empty()) FindMovingPairs(contacts);
}

void OverlapFinder::FindMovingPairs(ContactTracker& contacts) const {
    const Chains& mg = moverGrid_;
    for (uint32_t i = 0; i < moving_.size(); ++i) {
        const Entry& e = moving_[i];
        if (!Finite(e.lo) || !Finite(e.hi)) continue;
        const int32_t x0 = CellOf(e.lo.x), x1 = CellOf(e.hi.x), z0 = CellOf(e.lo.z), z1 = CellOf(e.hi.z);
        if (e.kind == Shape::Kind::Plane ||
            (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1) > kMaxCellsPerEntry) {
            // Too large for the grid: every mover in it (the large movers met it already).
            for (const Entry& m : movers_) {
                if (m.cellX1 >= m.cellX) Test(m, e, contacts);
            }
            continue;
        }
        for (int32_t x = x0; x <= x1; ++x) {
            for (int32_t z = z0; z <= z1; ++z) {
                for (uint32_t k = mg.head[Bucket(x, z, mg.mask)]; k != kNone;) {
                    const Cell& m = mg.cells[k];
                    k = m.next;
                    if (m.x != x || m.z != z || !Owns(x, z, x0, z0, m.tag)) continue;
                    Test(movers_[m.tag >> 2], e, contacts);
                }
            }
        }
    }
}

}  // namespace engine
