// SampledPath: a Bezier path sampled into points spaced evenly along it, in world space, with
// the cumulative distance, tangent and normal of each point. The lookups by distance are a
// binary search over the distances and never allocate.
// - The normal is the placement's up made perpendicular to the tangent (carried over from the
//   previous point where the path runs straight up or down), so a path on the ground gives
//   upright rotations. Rotation at a distance = LookRotation(tangent, normal).
// - A closed path repeats its first point at the end, so walking it is seamless.
// - A path of length 0 answers its single point everywhere (tangent +Z of the placement); an
//   empty path answers the origin; a path too far out for a float to measure answers its first
//   anchor (or the origin, when that is out of reach too).
// - No path holds more than kMaxPoints: a longer one is sampled with a wider spacing.
#pragma once

#include <vector>

#include "engine/math/Space.h"
#include "engine/path/EndOfPathMode.h"
#include "engine/path/PathCurve.h"

namespace engine {

class SampledPath {
public:
    static constexpr size_t kMaxPoints = 200000;
    static constexpr float kMinSpacing = 1e-4f;

    SampledPath() = default;
    // Samples `bezier` placed by `localToWorld` every `spacing` world units (the last step may
    // be shorter), or wider where that would make more than kMaxPoints.
    SampledPath(const PathCurve& bezier, const Mat4& localToWorld = Mat4(1.0f), float spacing = 0.1f);

    size_t VertexCount() const { return points_.size(); }
    float Length() const { return length_; }
    // The spacing the points were cut at (wider than asked for on a very long path).
    float Spacing() const { return spacing_; }
    bool IsClosed() const { return closed_; }
    const Vec3& Point(size_t i) const { return points_[i]; }
    const Vec3& Tangent(size_t i) const { return tangents_[i]; }
    const Vec3& Normal(size_t i) const { return normals_[i]; }
    float CumulativeDistance(size_t i) const { return distances_[i]; }

    Vec3 GetPointAtDistance(float distance, EndOfPathMode end = EndOfPathMode::Loop) const;
    Vec3 GetDirectionAtDistance(float distance, EndOfPathMode end = EndOfPathMode::Loop) const;
    Vec3 GetNormalAtDistance(float distance, EndOfPathMode end = EndOfPathMode::Loop) const;
    Quat GetRotationAtDistance(float distance, EndOfPathMode end = EndOfPathMode::Loop) const;
    // By share of the length: t = 0 is the start, 1 the end.
    Vec3 GetPointAtTime(float t, EndOfPathMode end = EndOfPathMode::Loop) const;
    // The distance along the path of the point of the path closest to `position` (a walk over
    // every vertex: for re-anchoring, not for every frame of many objects).
    float GetClosestDistanceAlongPath(const Vec3& position) const;
    Vec3 GetClosestPointOnPath(const Vec3& position) const;

private:
    // The two vertices around a distance and the share between them.
    struct Place {
        size_t a = 0, b = 0;
        float t = 0.0f;
    };
    Place Locate(float distance, EndOfPathMode end) const;
    void Emit(const Vec3& p, const Vec3& tangent, const Vec3& forward);
    // Cuts the even points from the curve; `estimate` is its control polygon's length.
    void SampleEvenly(const PathCurve& world, float spacing, float estimate, const Vec3& forward);

    std::vector<Vec3> points_;
    std::vector<Vec3> tangents_;
    std::vector<Vec3> normals_;
    std::vector<float> distances_;
    float length_ = 0.0f;
    float spacing_ = 0.0f;
    bool closed_ = false;
};

}  // namespace engine
