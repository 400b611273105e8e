// SampledPath: even sampling of a Bezier path and the lookups by distance.
#include "engine/path/SampledPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Dense samples per spacing step while walking the curve; the even points are cut from them.
constexpr float kSamplesPerStep = 8.0f;

// A length of zero, infinity or NaN gives the fallback.
Vec3 NormalizeOr(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f && std::isfinite(len) ? v / len : fallback;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

SampledPath::SampledPath(const PathCurve& bezier, const Mat4& localToWorld, float spacing)
    : closed_(bezier.IsClosed()) {
    if (bezier.Points().empty()) return;
    // A Bezier curve keeps its shape under an affine map: place the points, then sample in world
    // space so that spacing and distances are world units.
    std::vector<Vec3> placed;
    placed.reserve(bezier.Points().size());
    for (const Vec3& p : bezier.Points()) placed.push_back(Vec3(localToWorld * Vec4(p, 1.0f)));
    const PathCurve world = PathCurve::FromPoints(std::move(placed), bezier.IsClosed());
    const glm::mat3 turn(localToWorld);
    const Vec3 up = NormalizeOr(turn * kUp, kUp);
    const Vec3 forward = NormalizeOr(turn * kForward, kForward);
    if (!(spacing >= kMinSpacing)) spacing = kMinSpacing;  // NaN too

    // The control polygon is at least as long as the path: a spacing widened to hold no more
    // than kMaxPoints over it keeps any path, however long, within that many points.
    const float estimate = world.ControlLength();
    const Vec3 first = world.Anchor(0);
    if (!std::isfinite(estimate) || !IsFinite(first)) {
        // Too far out for a float to measure: the first point (or the origin) answers.
        Emit(IsFinite(first) ? first : Vec3(0.0f), Vec3(0.0f), forward);
    } else {
        spacing = std::max(spacing, estimate / static_cast<float>(kMaxPoints - 4));
        SampleEvenly(world, spacing, estimate, forward);
    }
    spacing_ = spacing;

    distances_.resize(points_.size());
    distances_[0] = 0.0f;
    for (size_t i = 1; i < points_.size(); ++i)
        distances_[i] = distances_[i - 1] + glm::length(points_[i] - points_[i - 1]);
    length_ = distances_.back();
    if (length_ <= 1e-6f) {
        // All in one place: one point answers everything.
        points_.resize(1);
        tangents_.resize(1);
        distances_.assign(1, 0.0f);
        length_ = 0.0f;
    }

    normals_.resize(points_.size());
    Vec3 previous = NormalizeOr(glm::cross(tangents_[0], turn * kRight), up);
    for (size_t i = 0; i < points_.size(); ++i) {
        const Vec3& t = tangents_[i];
        const Vec3 n = up - glm::dot(up, t) * t;
        // Straight up or down the placement's up says nothing: keep the last normal, squared up.
        normals_[i] = glm::length(n) > 1e-4f ? glm::normalize(n)
                                             : NormalizeOr(previous - glm::dot(previous, t) * t, up);
        previous = normals_[i];
    }
}

void SampledPath::Emit(const Vec3& p, const Vec3& tangent, const Vec3& forward) {
    const Vec3 fallback = tangents_.empty() ? forward : tangents_.back();
    points_.push_back(p);
    tangents_.push_back(NormalizeOr(tangent, fallback));
}

void SampledPath::SampleEvenly(const PathCurve& world, float spacing, float estimate, const Vec3& forward) {
    const size_t expected = static_cast<size_t>(estimate / spacing) + 2;
    points_.reserve(expected);
    tangents_.reserve(expected);
    Emit(world.Anchor(0), world.SegmentCount() > 0 ? world.Derivative(0, 0.0f) : Vec3(0.0f), forward);

    float travelled = 0.0f;  // since the last even point
    for (size_t seg = 0; seg < world.SegmentCount(); ++seg) {
        const auto s = world.Segment(seg);
        const float length = (glm::length(s[3] - s[0]) + glm::length(s[1] - s[0]) + glm::length(s[2] - s[1]) +
                              glm::length(s[3] - s[2])) /
                             2.0f;
        const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing * kSamplesPerStep)));
        Vec3 from = world.Evaluate(seg, 0.0f);
        float fromT = 0.0f;
        for (int k = 1; k <= steps; ++k) {
            const float toT = static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 to = world.Evaluate(seg, toT);
            float remaining = glm::length(to - from);
            while (remaining > 0.0f && travelled + remaining >= spacing) {
                const float share = (spacing - travelled) / remaining;
                from = from + (to - from) * share;
                fromT = fromT + (toT - fromT) * share;
                remaining -= spacing - travelled;
                travelled = 0.0f;
                Emit(from, world.Derivative(seg, fromT), forward);
            }
            travelled += remaining;
            from = to;
            fromT = toT;
        }
    }
    if (world.SegmentCount() > 0) {
        // The exact end, unless the last even point already sits on it.
        const size_t last = world.SegmentCount() - 1;
        const Vec3 end = closed_ ? points_.front() : world.Evaluate(last, 1.0f);
        const Vec3 tangent = closed_ ? tangents_.front() : world.Derivative(last, 1.0f);
        if (points_.size() > 1 && glm::length(points_.back() - end) < spacing * 1e-3f) {
            points_.back() = end;
            tangents_.back() = NormalizeOr(tangent, tangents_.back());
        } else if (glm::length(end - points_.front()) > 1e-6f || points_.size() > 1) {
            Emit(end, tangent, forward);
        }
    }
}

SampledPath::Place SampledPath::Locate(float d, EndOfPathMode end) const {
    if (points_.size() < 2) return {};
    switch (end) {
        case EndOfPathMode::Loop:
            d = Repeat(d, length_);
            break;
        case EndOfPathMode::Reverse:
            d = PingPong(d, length_);
            break;
        case EndOfPathMode::Stop:
            d = std::clamp(d, 0.0f, length_);
            break;
    }
    if (!(d == d)) d = 0.0f;  // NaN
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    const size_t b = std::clamp<size_t>(static_cast<size_t>(it - distances_.begin()), 1, points_.size() - 1);
    const size_t a = b - 1;
    const float span = distances_[b] - distances_[a];
    return {a, b, span > 0.0f ? std::clamp((d - distances_[a]) / span, 0.0f, 1.0f) : 0.0f};
}

Vec3 SampledPath::GetPointAtDistance(float distance, EndOfPathMode end) const {
    if (points_.empty()) return Vec3(0.0f);
    const Place p = Locate(distance, end);
    return Lerp(points_[p.a], points_[p.b], p.t);
}

Vec3 SampledPath::GetDirectionAtDistance(float distance, EndOfPathMode end) const {
    if (points_.empty()) return kForward;
    const Place p = Locate(distance, end);
    return NormalizeOr(Lerp(tangents_[p.a], tangents_[p.b], p.t), tangents_[p.a]);
}

Vec3 SampledPath::GetNormalAtDistance(float distance, EndOfPathMode end) const {
    if (points_.empty()) return kUp;
    const Place p = Locate(distance, end);
    return NormalizeOr(Lerp(normals_[p.a], normals_[p.b], p.t), normals_[p.a]);
}

Quat SampledPath::GetRotationAtDistance(float distance, EndOfPathMode end) const {
    if (points_.empty()) return IdentityQuat();
    const Place p = Locate(distance, end);
    const Vec3 dir = NormalizeOr(Lerp(tangents_[p.a], tangents_[p.b], p.t), tangents_[p.a]);
    const Vec3 normal = NormalizeOr(Lerp(normals_[p.a], normals_[p.b], p.t), normals_[p.a]);
    return LookRotation(dir, normal);
}

Vec3 SampledPath::GetPointAtTime(float t, EndOfPathMode end) const {
    return GetPointAtDistance(t * length_, end);
}

float SampledPath::GetClosestDistanceAlongPath(const Vec3& position) const {
    float best = std::numeric_limits<float>::max();
    float along = 0.0f;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3 ab = points_[i + 1] - points_[i];
        const float len2 = glm::dot(ab, ab);
        const float t =
            len2 > 0.0f ? std::clamp(glm::dot(position - points_[i], ab) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 q = points_[i] + ab * t;
        const float d2 = glm::dot(position - q, position - q);
        if (d2 < best) {
            best = d2;
            along = distances_[i] + t * (distances_[i + 1] - distances_[i]);
        }
    }
    return along;
}

Vec3 SampledPath::GetClosestPointOnPath(const Vec3& position) const {
    return GetPointAtDistance(GetClosestDistanceAlongPath(position), EndOfPathMode::Stop);
}

}  // namespace engine
