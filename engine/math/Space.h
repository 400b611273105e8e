// Space conventions of the engine, on top of GLM.
// Left-handed: +Y up, +Z forward, +X right. Angles are degrees in every API and content file.
// Euler angles (x, y, z) rotate about Z first, then X, then Y: q = qy * qx * qz.
// A positive turn about Y turns +Z toward +X.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// The identity rotation (GLM's quat constructor takes w first).
inline Quat IdentityQuat() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// q * v, term for term as GLM computes it (so the result is the same to the last bit), written
// out component by component, which compiles to fewer instructions than GLM's operator.
inline Vec3 RotateVector(const Quat& q, const Vec3& v) {
    const float uvx = q.y * v.z - v.y * q.z, uvy = q.z * v.x - v.z * q.x, uvz = q.x * v.y - v.x * q.y;
    const float uuvx = q.y * uvz - uvy * q.z, uuvy = q.z * uvx - uvz * q.x, uuvz = q.x * uvy - uvx * q.y;
    return Vec3(v.x + (uvx * q.w + uuvx) * 2.0f, v.y + (uvy * q.w + uuvy) * 2.0f,
                v.z + (uvz * q.w + uuvz) * 2.0f);
}

// Euler degrees (about X, Y, Z; applied Z, then X, then Y) to a rotation.
Quat EulerToQuat(const Vec3& degrees);
// The rotation read back as Euler degrees, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// The rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
// A zero forward gives the identity; a forward parallel to `up` picks another up.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Normalised linear interpolation on the shorter arc, unclamped in t.
Quat Nlerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation on the shorter arc, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Spherical interpolation on the shorter arc that carries on past the ends (t < 0 or t > 1), for
// eases that overshoot.
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);

float Lerp(float a, float b, float t);  // unclamped
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Clamp01(float v);
// Moves `current` toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// The shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Integer modulo that is never negative for a positive divisor.
int Mod(int value, int divisor);

}  // namespace engine
