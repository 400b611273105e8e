// PathCurve: a chain of cubic Bezier segments through anchors, open or closed.
// Points are stored anchor, control, control, anchor, ...: anchor i is point 3i; segment i runs
// from anchor i through the two controls after it to the next anchor. A closed path has one
// more segment, from the last anchor back to the first.
// With automatic controls (the default) the controls of each anchor lie on the line that halves
// the angle to its neighbours, at `autoControlLength` of the distance to each, so the path is
// smooth through every anchor; moving or adding an anchor places them again.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Space.h"

namespace engine {

class PathCurve {
public:
    PathCurve() = default;
    // Through these anchors with automatic controls.
    explicit PathCurve(std::vector<Vec3> anchors, bool closed = false);
    // Given point by point (anchor, control, control, anchor, ...; a closed path ends with the two
    // controls back to the first anchor). Controls stay where they are put.
    static PathCurve FromPoints(std::vector<Vec3> points, bool closed);

    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed);
    bool AutoControls() const { return autoControls_; }
    // 0.3 by default: the length of the automatic controls as a share of the distance to each
    // neighbour anchor.
    void SetAutoControlLength(float share);

    size_t AnchorCount() const;
    size_t SegmentCount() const;
    const std::vector<Vec3>& Points() const { return points_; }
    Vec3 Anchor(size_t index) const { return points_[3 * index]; }
    // The four points of segment i: anchor, control, control, anchor.
    std::array<Vec3, 4> Segment(size_t index) const;
    // The point at t in [0, 1] on segment i, and the derivative there.
    Vec3 Evaluate(size_t segment, float t) const;
    Vec3 Derivative(size_t segment, float t) const;
    // The length of the control polygon, segment by segment: never less than the path's own
    // length. Infinite (or NaN) when the points lie too far apart for a float.
    float ControlLength() const;

    // Edits (automatic controls are placed again; hand-placed controls of a moved anchor move
    // along with it).
    void MoveAnchor(size_t index, const Vec3& position);
    void AddAnchor(const Vec3& position);
    // Puts one control point by hand; automatic placement ends for the whole path.
    void MoveControl(size_t pointIndex, const Vec3& position);

private:
    size_t Wrap(size_t pointIndex) const { return pointIndex % points_.size(); }
    void PlaceControls();

    std::vector<Vec3> points_;
    bool closed_ = false;
    bool autoControls_ = true;
    float autoControlLength_ = 0.3f;
};

}  // namespace engine
