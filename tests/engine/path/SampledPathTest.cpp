// Bezier paths sampled into vertex paths: even spacing, point, direction and rotation at a
// distance, each end-of-path instruction, closest distance, placement, closed and empty paths.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "engine/path/SampledPath.h"

using engine::EndOfPathMode;
using engine::PathCurve;
using engine::SampledPath;
using engine::Vec3;

using testing_support::ExpectNear;

namespace {

// Length of a Bezier path by brute force.
float MeasuredLength(const PathCurve& p) {
    float total = 0;
    for (size_t s = 0; s < p.SegmentCount(); ++s) {
        // Each segment is summed as 20000 chords. Sampling starts at t = 0 and i runs up to 20000
        // inclusive, so t = 1 is reached and no stretch between segments is skipped.
        Vec3 prev = p.Evaluate(s, 0);
        for (int i = 1; i <= 20000; ++i) {
            Vec3 q = p.Evaluate(s, i / 20000.0f);
            total += glm::length(q - prev);
            prev = q;
        }
    }
    return total;
}

TEST(SampledPath, StraightPath) {
    SampledPath path(PathCurve({{0, 0, 0}, {0, 0, 10}}), engine::Mat4(1), 0.5f);
    // 10 units at a spacing of 0.5 make 20 intervals, hence 21 vertices with both ends counted.
    ASSERT_EQ(path.VertexCount(), 21u);
    EXPECT_NEAR(path.Length(), 10, 1e-4f);
    for (size_t i = 0; i < path.VertexCount(); ++i) EXPECT_NEAR(path.CumulativeDistance(i), 0.5f * i, 1e-3f);
    ExpectNear(path.GetPointAtDistance(2.5f), {0, 0, 2.5f});
    // 2.5 falls on vertex 5, while 2.7 lies between the vertices at 2.5 and 3.0 and so needs
    // interpolation.
    ExpectNear(path.GetPointAtDistance(2.7f), {0, 0, 2.7f});
    ExpectNear(path.GetDirectionAtDistance(3), {0, 0, 1});
    ExpectNear(path.GetNormalAtDistance(3), {0, 1, 0});
    engine::Quat r = path.GetRotationAtDistance(3);
    ExpectNear(r * engine::kForward, {0, 0, 1});
    ExpectNear(r * engine::kUp, {0, 1, 0});
    // The query point projects square onto the path at z = 4. The next two lie beyond the ends, so
    // their answers are held to 0 and to the length.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 1, 4}), 4, 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 0, -3}), 0, 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 0, 30}), 10, 1e-4f);
    // Time is a fraction of the length: 0.25 of 10 units is 2.5.
    ExpectNear(path.GetPointAtTime(0.25f), {0, 0, 2.5f});
}

TEST(SampledPath, EndOfPathModes) {
    SampledPath path(PathCurve({{0, 0, 0}, {0, 0, 10}}), engine::Mat4(1), 0.5f);
    struct Case {
        float distance;
        EndOfPathMode end;
        float z;
    };
    // On this path of length 10, Loop wraps by 10 (-1 gives 9, 23 gives 3). Reverse runs there and
    // back with a period of 20, so 12 gives 10 - 2 = 8 and 23 gives 3. Stop clamps to 0 and 10.
    const Case cases[] = {
        {12, EndOfPathMode::Loop, 2}, {12, EndOfPathMode::Reverse, 8}, {12, EndOfPathMode::Stop, 10},
        {-1, EndOfPathMode::Loop, 9}, {-1, EndOfPathMode::Reverse, 1}, {-1, EndOfPathMode::Stop, 0},
        {23, EndOfPathMode::Loop, 3}, {23, EndOfPathMode::Reverse, 3}, {5, EndOfPathMode::Stop, 5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).z, c.z, 1e-3f)
            << c.distance << " " << static_cast<int>(c.end);
    // Rotation follows the path's tangent whichever way the distance is resolved.
    ExpectNear(path.GetRotationAtDistance(12, EndOfPathMode::Reverse) * engine::kForward, {0, 0, 1});
}

TEST(SampledPath, CurvedPathIsEvenAndFollowsTheCurve) {
    PathCurve bezier({{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 5, 10}});
    const float spacing = 0.25f;
    SampledPath path(bezier, engine::Mat4(1), spacing);
    EXPECT_NEAR(path.Length(), MeasuredLength(bezier), MeasuredLength(bezier) * 2e-3f);
    // The loop stops before the last vertex, so the final interval is not held to the even
    // spacing.
    for (size_t i = 1; i + 1 < path.VertexCount(); ++i) {
        // Chords of equal arcs: a hair shorter than the spacing where the path bends.
        EXPECT_NEAR(glm::length(path.Point(i) - path.Point(i - 1)), spacing, spacing * 0.01f) << i;
        EXPECT_NEAR(glm::dot(path.Tangent(i), path.Normal(i)), 0, 1e-4f);
        EXPECT_GT(path.Normal(i).y, 0.5f);  // upright
    }
    for (size_t a = 0; a < bezier.AnchorCount(); ++a) {
        const Vec3 anchor = bezier.Anchor(a);
        ExpectNear(path.GetClosestPointOnPath(anchor), anchor, 0.02f);  // it passes through each anchor
    }
    // A step of 1.7 is no multiple of the 0.25 spacing, so most of these distances fall between
    // vertices.
    for (float d = 0; d <= path.Length(); d += 1.7f) {
        const Vec3 p = path.GetPointAtDistance(d);
        // Going from distance to point and back only gives the same distance while the path does
        // not cross itself; keep that in mind when changing the anchors.
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(p), d, 1e-2f) << d;
        const engine::Quat r = path.GetRotationAtDistance(d);
        ExpectNear(r * engine::kForward, path.GetDirectionAtDistance(d), 1e-4f);
        // The tangent points along the path.
        const Vec3 ahead = path.GetPointAtDistance(d + 0.05f, EndOfPathMode::Stop) - p;
        // Near the end, Stop clamps the point ahead to the last vertex. The difference can then
        // shrink to zero, which cannot be normalized.
        if (d + 0.05f < path.Length()) {
            EXPECT_GT(glm::dot(glm::normalize(ahead), r * engine::kForward), 0.999f) << d;
        }
    }
    // A point off the path maps to the path's nearest point, not to the nearest vertex only.
    const Vec3 onPath = path.GetPointAtDistance(7.3f);
    // The normal is perpendicular to the tangent, so a shift along it leaves 7.3 as the nearest
    // distance.
    const Vec3 off = onPath + path.GetNormalAtDistance(7.3f) * 2.0f;
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(off), 7.3f, 2e-2f);
}

TEST(SampledPath, PlacementMovesAndTurnsThePath) {
    // The rotation applies first, then the shift: a quarter turn about Y takes {0, 0, 10} to {10,
    // 0, 0}, and the translation makes it {15, 0, 0}.
    engine::Mat4 m =
        glm::translate(engine::Mat4(1), Vec3(5, 0, 0)) * glm::mat4_cast(engine::EulerToQuat({0, 90, 0}));
    SampledPath path(PathCurve({{0, 0, 0}, {0, 0, 10}}), m, 0.5f);
    ExpectNear(path.GetPointAtDistance(0), {5, 0, 0});
    // Exactly the full length has to answer the end, not the start that wrapping 10 to 0 would
    // give.
    ExpectNear(path.GetPointAtDistance(10), {15, 0, 0});
    ExpectNear(path.GetRotationAtDistance(4) * engine::kForward, {1, 0, 0});
    // Scale stretches it, and distances are world distances.
    SampledPath stretched(PathCurve({{0, 0, 0}, {0, 0, 10}}), glm::scale(engine::Mat4(1), Vec3(2)), 0.5f);
    EXPECT_NEAR(stretched.Length(), 20, 1e-3f);
    // Spacing is measured after placement: 20 world units at 0.5 are 40 intervals, so 41 vertices.
    EXPECT_EQ(stretched.VertexCount(), 41u);
}

TEST(SampledPath, ClosedPathLoopsSeamlessly) {
    PathCurve square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    // Closing adds a segment from the last anchor back to the first, so four anchors have four
    // segments instead of three.
    ASSERT_EQ(square.SegmentCount(), 4u);
    SampledPath path(square, engine::Mat4(1), 0.2f);
    EXPECT_TRUE(path.IsClosed());
    // The start is stored again as the last vertex, so the final interval ends where the first
    // begins.
    ExpectNear(path.Point(0), path.Point(path.VertexCount() - 1), 1e-5f);
    // No mode is passed, so this also pins down that the default wraps around.
    ExpectNear(path.GetPointAtDistance(path.Length() + 1.0f), path.GetPointAtDistance(1.0f), 1e-4f);
    ExpectNear(path.GetDirectionAtDistance(0), path.GetDirectionAtDistance(path.Length() - 1e-4f), 1e-2f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(square.Anchor(2)), path.Length() / 2, 0.05f);  // by symmetry
}

TEST(SampledPath, DegeneratePathsAnswerOnePoint) {
    SampledPath still(PathCurve({{1, 2, 3}, {1, 2, 3}}), engine::Mat4(1), 0.5f);
    EXPECT_EQ(still.VertexCount(), 1u);
    EXPECT_EQ(still.Length(), 0);
    // With a length of zero there is nothing to wrap or mirror by, so each mode has to fall back
    // to the single vertex.
    for (float d : {-5.0f, 0.0f, 3.0f})
        for (auto end : {EndOfPathMode::Loop, EndOfPathMode::Reverse, EndOfPathMode::Stop})
            ExpectNear(still.GetPointAtDistance(d, end), {1, 2, 3});
    EXPECT_EQ(still.GetClosestDistanceAlongPath({9, 9, 9}), 0);
    // Coinciding anchors give no direction; the rotation then faces +Z.
    ExpectNear(still.GetRotationAtDistance(1) * engine::kForward, {0, 0, 1});

    SampledPath single(PathCurve({{4, 0, 0}}), engine::Mat4(1), 0.5f);
    ExpectNear(single.GetPointAtDistance(2), {4, 0, 0});
    SampledPath empty;
    // A default-constructed path has no vertex to read and answers the origin, and 0 as the
    // closest distance.
    ExpectNear(empty.GetPointAtDistance(2), {0, 0, 0});
    EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 1, 1}), 0);
}

TEST(PathCurve, EditsKeepThePathSmoothOrAsPlaced) {
    PathCurve p({{0, 0, 0}, {0, 0, 10}});
    p.AddAnchor({10, 0, 10});
    EXPECT_EQ(p.AnchorCount(), 3u);
    EXPECT_EQ(p.SegmentCount(), 2u);
    // Automatic controls: the middle anchor's controls line up, so the path has no kink.
    const auto in = p.Segment(0), out = p.Segment(1);
    // The first vector arrives at the middle anchor and the second leaves it; a dot product near 1
    // means they point the same way.
    EXPECT_GT(glm::dot(glm::normalize(in[3] - in[2]), glm::normalize(out[1] - out[0])), 0.9999f);
    p.MoveAnchor(2, {10, 0, 20});
    EXPECT_EQ(p.Anchor(2), Vec3(10, 0, 20));
    p.SetClosed(true);
    EXPECT_EQ(p.SegmentCount(), 3u);
    p.AddAnchor({-5, 0, 15});
    EXPECT_EQ(p.AnchorCount(), 4u);
    // The anchor added to the closed path has index 3, so segment 3 now runs from it to anchor 0,
    // which is reached at t = 1.
    ExpectNear(p.Evaluate(3, 1.0f), {0, 0, 0});  // the closing segment returns to the start

    // Hand-placed controls move with their anchor.
    PathCurve manual = PathCurve::FromPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, false);
    EXPECT_FALSE(manual.AutoControls());
    // Points are stored as anchor, control, control, anchor, so anchor 1 is point 3. It moves by
    // {0, 1, 0}, and its control, point 2, goes from {0, 0, 2} to {0, 1, 2}.
    manual.MoveAnchor(1, {0, 1, 3});
    EXPECT_EQ(manual.Points()[2], Vec3(0, 1, 2));
    // The index here counts points, not anchors: 1 is the control next to the first anchor.
    manual.MoveControl(1, {1, 0, 1});
    EXPECT_EQ(manual.Points()[1], Vec3(1, 0, 1));
}

}  // namespace
