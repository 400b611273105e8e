// Physics: queries on the physics of the current world, and its gravity.
//
// Queries see the colliders as the last physics phase placed them (plus any that joined since).
// Casts never hit triggers, and never hit what they start inside: the sphere cast first finds the
// colliders that its sphere overlaps at the origin and leaves them out of the sweep, the ray
// leaves out the colliders that contain its origin.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Space.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, or nullptr
    SceneObject* object = nullptr;   // the collider's own object
    Vec3 point{0.0f};                // where the surface was touched
    Vec3 normal{0.0f};               // of the surface that was touched
    float distance = 0.0f;           // how far the ray (or the sphere's centre) travelled
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance. False (and `hit` untouched) if none.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity);
    // The nearest collider that a sphere of `radius` touches when swept from `origin` along
    // `direction` for up to maxDistance.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity);
    // Every collider that touches the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                bool includeTriggers = false);
    // The same into `out` (cleared first), without allocating once `out` has room; the count.
    static size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                bool includeTriggers = false);

    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace engine
