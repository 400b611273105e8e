// Space conventions: Euler angles, look rotations and scalar helpers.
#include "engine/math/Space.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    if (std::fabs(r) < 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

namespace {
// The turn about one axis. An angle of exactly +0 is the identity that the sine and cosine would
// give, bit for bit, without computing them: most Euler angles turn about one axis only.
Quat AxisTurn(float degrees, const Vec3& axis) {
    if (degrees == 0.0f && !std::signbit(degrees)) return IdentityQuat();
    return glm::angleAxis(degrees * kDegToRad, axis);
}

bool IsPlusZero(float v) {
    return v == 0.0f && !std::signbit(v);
}

// The normalised product of a turn about axis `k` (0: X, 1: Y, 2: Z) with two identities.
Quat OneAxis(const Quat& turn, int k) {
    Quat q(turn.w, 0.0f, 0.0f, 0.0f);
    q[k] = turn[k] + 0.0f;
    return glm::normalize(q);
}
}  // namespace

Quat EulerToQuat(const Vec3& d) {
    // Most Euler angles turn about one axis only (a heading, a swing of a limb). Multiplied by
    // the two identities, that turn's cosine comes out as it is, its sine plus zero (a -0 made
    // +0) and the other parts +0, term for term; so the product is written down directly.
    const bool noX = IsPlusZero(d.x), noY = IsPlusZero(d.y), noZ = IsPlusZero(d.z);
    // (A zero cosine would take part in the signs of zero of the product: that is left to it.)
    if (noY && noZ) {
        if (const Quat t = AxisTurn(d.x, kRight); t.w != 0.0f) return OneAxis(t, 0);
    } else if (noX && noZ) {
        if (const Quat t = AxisTurn(d.y, kUp); t.w != 0.0f) return OneAxis(t, 1);
    } else if (noX && noY) {
        if (const Quat t = AxisTurn(d.z, kForward); t.w != 0.0f) return OneAxis(t, 2);
    }
    Quat qx = AxisTurn(d.x, kRight);
    Quat qy = AxisTurn(d.y, kUp);
    Quat qz = AxisTurn(d.z, kForward);
    return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(const Quat& qIn) {
    // Entries of the matrix of q = Ry * Rx * Rz, in double: next to +-90 degrees of pitch the
    // heading and roll come from ratios of tiny numbers, and float loses them.
    glm::dquat q = glm::normalize(glm::dquat(qIn.w, qIn.x, qIn.y, qIn.z));
    const double w = q.w, qx = q.x, qy = q.y, qz = q.z;
    const double r02 = 2 * (qx * qz + w * qy), r12 = 2 * (qy * qz - w * qx),
                 r22 = 1 - 2 * (qx * qx + qy * qy);
    const double r10 = 2 * (qx * qy + w * qz), r11 = 1 - 2 * (qx * qx + qz * qz);
    const double r20 = 2 * (qx * qz - w * qy), r00 = 1 - 2 * (qy * qy + qz * qz);
    // Row 1, column 2 is -sin(x); rows 0 and 2 of column 2 are sin(y)cos(x) and cos(y)cos(x).
    const double cx = std::sqrt(r02 * r02 + r22 * r22);
    const double x = std::atan2(-r12, cx);
    double y, z;
    if (cx > 1e-9) {
        y = std::atan2(r02, r22);
        z = std::atan2(r10, r11);
    } else {
        // Gimbal lock: heading and roll turn about the same axis; put all the turn into Y.
        z = 0.0;
        y = std::atan2(-r20, r00);
    }
    return {Wrap360(static_cast<float>(x * kRadToDeg)), Wrap360(static_cast<float>(y * kRadToDeg)),
            Wrap360(static_cast<float>(z * kRadToDeg))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return IdentityQuat();
    Vec3 f = forward / len;
    Vec3 u = up;
    Vec3 r = glm::cross(u, f);
    if (glm::length(r) < 1e-6f) {
        u = std::fabs(f.z) < 0.9f ? kForward : kRight;
        r = glm::cross(u, f);
    }
    r = glm::normalize(r);
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    float len = glm::length(r);
    return len < 1e-9f ? a : r / len;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0.0f ? -b : b, Clamp01(t)));
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    float cosTheta = glm::clamp(glm::dot(a, bb), -1.0f, 1.0f);
    // Nearly the same rotation: the sine below would divide by almost zero.
    if (cosTheta > 0.9995f) return Nlerp(a, bb, t);
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    return glm::normalize((std::sin((1.0f - t) * theta) / s) * a + (std::sin(t * theta) / s) * bb);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    return glm::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

int Mod(int value, int divisor) {
    int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

}  // namespace engine
