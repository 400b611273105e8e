// OverlapFinder: the touching pairs among static colliders and colliders of kinematic bodies,
// found with our own grid and exact tests of our primitive shapes (sphere, oriented box,
// capsule, ground plane). Bullet only looks at pairs with a dynamic body in them.
//
// Three sets: statics at rest, kept between steps and indexed again only when one of them
// changed; statics that move (a collider without a body whose object is moved by hand), kept
// by their owner and never indexed; and movers (colliders of kinematic bodies), put in afresh
// at each step. Pairs are mover-mover, mover-static and mover-moving static; two colliders of
// one body never pair, nor do two statics. Bounds are binned in a uniform grid over x and z:
// statics by a counting sort into hashed buckets, movers one by one into chained buckets, each
// tested against the movers before it and the statics in its cells in the same pass (a step
// allocates nothing once warm). A mover keeps the statics it found while its cells stay the
// same, and tests those without looking in the statics' grid. A pair sharing several cells is
// tested in one of them only. Colliders too large for the grid (and planes) are tested against
// the whole other set.
// Touching means at most `slop` apart, as with Bullet's contact points.
// Internal to engine/physics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/math/Space.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class OverlapFinder {
public:
    // A shape in world space, scale applied.
    struct Shape {
        enum class Kind : uint8_t { Sphere, Box, Capsule, Plane };
        Kind kind = Kind::Sphere;
        Vec3 center{0.0f};    // sphere, box, capsule; a point of a plane
        float radius = 0.0f;  // sphere, capsule
        Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0),
                        Vec3(0, 0, 1)};  // box: its axes; plane: axes[1] is the normal
        Vec3 half{0.0f};                 // box: half extents
        Vec3 end0{0.0f};                 // capsule: the ends of its segment
        Vec3 end1{0.0f};
    };
    // How many statics a mover keeps from one step to the next (more are looked up each step).
    static constexpr uint32_t kKeptStatics = 8;
    // An entry starts a cache line, and its first line holds all that the grid, the bounds test
    // and the test of a sphere read: a sphere mover costs the step one line. The id (read only
    // for a touching pair) and the rest of the shape come after it.
    struct alignas(kCacheLine) Entry {
        Vec3 lo{0.0f};  // bounds, grown by the slop (set by Bound)
        Vec3 hi{0.0f};
        int32_t cellX = 0;  // the cells it covers, from the low corner's (set when indexed)
        int32_t cellZ = 0;
        int32_t cellX1 = -1;  // to the high corner's; below cellX: not in the grid
        int32_t cellZ1 = -1;
        uint32_t group = 0;  // the body (slot + 1); 0: static (entries of one group never pair)
        bool trigger = false;
        Shape::Kind kind = Shape::Kind::Sphere;
        Vec3 center{0.0f};  // as in Shape
        float radius = 0.0f;
        ContactTracker::ColliderId id = 0;
        Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
        Vec3 half{0.0f};
        Vec3 end0{0.0f};
        Vec3 end1{0.0f};
        // A mover's statics: those it met in its cells when it last looked them up, while its
        // cells and the statics' grid stay as they were (staticsAt names that grid, 0: none).
        uint32_t staticsAt = 0;
        uint32_t staticCount = 0;
        uint32_t statics[kKeptStatics] = {};

        void SetShape(const Shape& s) {
            kind = s.kind;
            center = s.center;
            radius = s.radius;
            for (int i = 0; i < 3; ++i) axes[i] = s.axes[i];
            half = s.half;
            end0 = s.end0;
            end1 = s.end1;
        }
    };

    explicit OverlapFinder(float slop);

    // Statics: change the list or an entry in it, then call StaticsChanged.
    std::vector<Entry>& Statics() { return statics_; }
    void StaticsChanged() { staticsIndexed_ = false; }
    // Statics that move: their entries are changed in place, and cost nothing to index (each
    // looks for movers in the cells it covers).
    std::vector<Entry>& Moving() { return moving_; }
    // Movers: filled afresh before each FindPairs.
    std::vector<Entry>& Movers() { return movers_; }

    // Works out the bounds of an entry from its shape.
    void Bound(Entry& entry) const;
    // Moves a sphere's entry to `center` and bounds it (as Bound does), from the centre given
    // rather than the one just written: reading that back would wait for the write.
    void PlaceSphere(Entry& entry, const Vec3& center) const {
        entry.center = center;
        const Vec3 reach(entry.radius);
        entry.lo = center - reach - Vec3(slop_);
        entry.hi = center + reach + Vec3(slop_);
    }
    // Adds every touching pair to `contacts`.
    void FindPairs(ContactTracker& contacts);

    // Whether two shapes are at most `slop` apart.
    static bool Touching(const Shape& a, const Shape& b, float slop);

private:
    // One cell an entry covers. `tag` holds the entry's index shifted by two, and whether the
    // cell is in the entry's first column (kFirstX) and first row (kFirstZ): a pair is tested in
    // the cell at the low corner of where the two bounds overlap, which is the cell that is in
    // the first column of one of them and in the first row of one of them.
    struct Cell {
        int32_t x, z;
        uint32_t tag;
        uint32_t next;  // movers: the next cell of the bucket (kNone ends it); statics: its bucket
    };
    static constexpr uint32_t kFirstX = 1u, kFirstZ = 2u;
    static constexpr uint32_t kNone = 0xffffffffu;
    // Statics, binned by cell: `sorted` holds the cells of bucket b in [start[b], start[b + 1]).
    struct Grid {
        std::vector<Cell> cells;
        std::vector<Cell> sorted;
        std::vector<uint32_t> start;
        std::vector<uint32_t> large;  // entries not in the grid
        uint32_t mask = 0;
    };
    // Movers, put in one by one: each bucket is a chain of cells, newest first, so that a mover
    // meets those put in before it while it is put in.
    struct Chains {
        std::vector<Cell> cells;
        std::vector<uint32_t> head;
        std::vector<uint32_t> large;
        uint32_t mask = 0;
    };

    static bool Owns(int32_t x, int32_t z, int32_t x0, int32_t z0, uint32_t tag) {
        return (x == x0 || (tag & kFirstX)) && (z == z0 || (tag & kFirstZ));
    }
    static uint32_t Tag(uint32_t entry, int32_t x, int32_t z, int32_t x0, int32_t z0) {
        return entry << 2 | (x == x0 ? kFirstX : 0u) | (z == z0 ? kFirstZ : 0u);
    }
    // Works out the cells an entry covers (cellX..cellX1 by cellZ..cellZ1). Lost (bounds not
    // finite) and large (a plane, or too many cells) leave cellX1 below cellX.
    enum class Place : uint8_t { Lost, Grid, Large };
    Place Cover(Entry& e) const;
    // Puts the movers in their chains and tests each against the movers before it and the
    // statics in its cells.
    void PutMovers(ContactTracker& contacts);
    void Index(std::vector<Entry>& entries, Grid& grid) const;
    static uint32_t Bucket(int32_t x, int32_t z, uint32_t mask);
    void Test(const Entry& a, const Entry& b, ContactTracker& contacts) const;
    // The pairs of the moving statics with the movers.
    void FindMovingPairs(ContactTracker& contacts) const;
    int32_t CellOf(float v) const;

    float slop_;
    float cellSize_ = 2.0f;
    float perCell_ = 1.0f / cellSize_;
    std::vector<Entry> statics_;
    std::vector<Entry> moving_;
    std::vector<Entry> movers_;
    Grid staticGrid_;
    uint32_t staticGrids_ = 0;  // how many times the statics were indexed
    Chains moverGrid_;
    bool staticsIndexed_ = false;
};

}  // namespace engine
