// PathCurve: segment evaluation, automatic controls and edits.
#include "engine/path/PathCurve.h"

#include <cmath>

namespace engine {

namespace {
// Holds a chain of cubic segments in one flat array with an anchor at every third entry, which the
// segment, evaluation and length methods read by index arithmetic. Edits must keep that layout:
// they insert, drop or move points first, then let PlaceControls() work out the controls from the
// anchors. MoveControl and FromPoints switch that automatic step off for the path.
Vec3 Third(const Vec3& from, const Vec3& to, float share) {
    return from + (to - from) * share;
}
}  // namespace

PathCurve::PathCurve(std::vector<Vec3> anchors, bool closed) : closed_(closed) {
    for (size_t i = 0; i < anchors.size(); ++i) {
        // Each control slot starts on an anchor; three open anchors give 1 + 3 + 3 = 7 points, a
        // closed path two more, 9.
        if (i > 0) points_.insert(points_.end(), 2, anchors[i]);  // controls, placed below
        points_.push_back(anchors[i]);
    }
    if (closed_ && !points_.empty()) points_.insert(points_.end(), 2, anchors.front());
    PlaceControls();
}

PathCurve PathCurve::FromPoints(std::vector<Vec3> points, bool closed) {
    PathCurve p;
    p.closed_ = closed;
    p.autoControls_ = false;
    // Drop a trailing incomplete segment rather than read past the end.
    const size_t stride = 3;
    // Nine open points keep 8 / 3 * 3 + 1 = 7; eight closed ones keep 6.
    size_t keep = closed ? points.size() / stride * stride
                         : (points.empty() ? 0 : (points.size() - 1) / stride * stride + 1);
    points.resize(keep);
    p.points_ = std::move(points);
    return p;
}

size_t PathCurve::AnchorCount() const {
    if (points_.empty()) return 0;
    // Adding 2 makes up for the controls an open path lacks after its last anchor: 7 points give 9
    // / 3 = 3.
    return closed_ ? points_.size() / 3 : (points_.size() + 2) / 3;
}

size_t PathCurve::SegmentCount() const {
    const size_t n = AnchorCount();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

std::array<Vec3, 4> PathCurve::Segment(size_t i) const {
    // Wrap matters on the closing segment: with 9 points, segment 2 ends at 9 % 9 = 0, the first
    // anchor. The index is not checked.
    return {points_[3 * i], points_[3 * i + 1], points_[3 * i + 2], points_[Wrap(3 * i + 3)]};
}

Vec3 PathCurve::Evaluate(size_t segment, float t) const {
    const auto p = Segment(segment);
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 PathCurve::Derivative(size_t segment, float t) const {
    const auto p = Segment(segment);
    const float u = 1.0f - t;
    return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

void PathCurve::SetClosed(bool closed) {
    // Closing twice would append a second pair of controls, so an unchanged state returns early.
    if (closed == closed_ || points_.empty()) {
        closed_ = closed;
        return;
    }
    closed_ = closed;
    if (closed) {
        const Vec3 last = points_.back(), first = points_.front();
        points_.push_back(Third(last, first, 1.0f / 3.0f));
        points_.push_back(Third(last, first, 2.0f / 3.0f));
    } else {
        points_.resize(points_.size() - 2);
    }
    if (autoControls_) PlaceControls();
}

void PathCurve::SetAutoControlLength(float share) {
    autoControlLength_ = share;
    if (autoControls_) PlaceControls();
}

float PathCurve::ControlLength() const {
    float length = 0.0f;
    for (size_t i = 0; i < SegmentCount(); ++i) {
        const auto s = Segment(i);
        length += glm::length(s[1] - s[0]) + glm::length(s[2] - s[1]) + glm::length(s[3] - s[2]);
    }
    return length;
}

void PathCurve::MoveAnchor(size_t index, const Vec3& position) {
    const size_t i = 3 * index;
    // Taken before the anchor is overwritten, since hand-placed controls on both sides shift by
    // it.
    const Vec3 delta = position - points_[i];
    points_[i] = position;
    if (autoControls_) {
        PlaceControls();
        return;
    }
    if (i + 1 < points_.size()) points_[i + 1] += delta;
    if (i > 0)
        points_[i - 1] += delta;
    else if (closed_)
        points_.back() += delta;
}

void PathCurve::AddAnchor(const Vec3& position) {
    if (points_.empty()) {
        points_.push_back(position);
        return;
    }
    const Vec3 last = Anchor(AnchorCount() - 1);
    const Vec3 in = Third(last, position, 1.0f / 3.0f), out = Third(last, position, 2.0f / 3.0f);
    if (closed_) {
        // Before the two controls that lead back to the first anchor.
        const Vec3 back = Third(position, points_.front(), 1.0f / 3.0f);
        // The slot of the first closing control now serves the new segment; the second stays last,
        // still leading into the first anchor. Nine points become 12.
        points_[points_.size() - 2] = in;
        points_.insert(points_.end() - 1, {out, position, back});
    } else {
        points_.insert(points_.end(), {in, out, position});
    }
    if (autoControls_) PlaceControls();
}

void PathCurve::MoveControl(size_t pointIndex, const Vec3& position) {
    if (pointIndex >= points_.size() || pointIndex % 3 == 0) return;  // anchors move with MoveAnchor
    autoControls_ = false;
    points_[pointIndex] = position;
}

void PathCurve::PlaceControls() {
    if (!autoControls_) return;
    const size_t n = AnchorCount();
    if (n < 2) return;
    const float k = autoControlLength_;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 a = Anchor(i);
        const bool hasPrev = closed_ || i > 0;
        const bool hasNext = closed_ || i + 1 < n;
        const Vec3 toPrev = hasPrev ? Anchor((i + n - 1) % n) - a : Vec3(0.0f);
        const Vec3 toNext = hasNext ? Anchor((i + 1) % n) - a : Vec3(0.0f);
        const float lenPrev = glm::length(toPrev), lenNext = glm::length(toNext);
        // The direction of travel through the anchor: halfway between leaving the previous
        // anchor and heading for the next one.
        Vec3 dir(0.0f);
        // Unit vectors, so a far neighbour does not outweigh a near one.
        if (lenNext > 1e-6f) dir += toNext / lenNext;
        if (lenPrev > 1e-6f) dir -= toPrev / lenPrev;
        const float dirLen = glm::length(dir);
        // Neighbours in the same direction cancel out, as on a closed path of two anchors; the
        // direction to the next one is used then.
        dir = dirLen > 1e-6f ? dir / dirLen : (lenNext > 1e-6f ? toNext / lenNext : Vec3(0.0f));
        if (hasNext) points_[3 * i + 1] = a + dir * lenNext * k;
        // Adding the size keeps the unsigned index from going below zero: with 9 points, anchor 0
        // gets (0 + 8) % 9 = 8, the last control.
        if (hasPrev) points_[Wrap(3 * i + points_.size() - 1)] = a - dir * lenPrev * k;
    }
}

}  // namespace engine
