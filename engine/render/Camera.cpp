// Camera: matrices, screen conversions, the main camera.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Builds a camera's view and projection matrices and uses them to convert between world positions
// and screen pixels. Main picks among the cameras that OnActivate put in the current world's list,
// preferring the first one tagged MainCamera. Screen conversions read the size from Input at each
// call, so results follow a resize, and that size must not be zero.
Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    RenderWorld* rw = world->FindModule<RenderWorld>();
    if (!rw || rw->cameras.empty()) return nullptr;
    for (Camera* c : rw->cameras) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return rw->cameras.front();
}

void Camera::OnActivate() {
    RenderWorld::Join(registeredIn_, listIndex_, &RenderWorld::cameras, this);
}

void Camera::OnDeactivate() {
    RenderWorld::Leave(registeredIn_, listIndex_, &RenderWorld::cameras, this);
}

Vec2 Camera::PixelSize() const {
    return Input::ScreenSize();
}

float Camera::Aspect() const {
    // An override replaces only the ratio; pixel conversions still use the real screen size.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Vec2 s = PixelSize();
    return s.x / s.y;
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        // orthographicSize is half the view's height: with 5 and an aspect of 0.5 the view is 10
        // high and 5 wide.
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale of the camera's object does not scale the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(cameraToWorld);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = WorldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec2 size = PixelSize();
    // A point in the camera's own plane has w near 0; the tiny substitute avoids dividing by zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to pixels: 0.5 on a 1080 wide screen gives 0.75 * 1080 = 810. The third value is
    // view-space z, not the clip depth.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const ScreenRay ray = ScreenPointToRay({screen.x, screen.y});
    // The ray's direction has a forward component of 1 per unit of depth after this scaling.
    const Vec3 forward = GetTransform().Forward();
    const float along = glm::dot(ray.direction, forward);
    // The orthographic ray starts on the near plane, so that distance is taken off the depth.
    if (orthographic) return ray.origin + forward * (screen.z - nearClipPlane);
    // Depth is measured along forward, not along the ray: at 60 degrees off axis `along` is 0.5,
    // so depth 10 needs 20 units of ray.
    return GetTransform().Position() + ray.direction * (screen.z / (along > 1e-6f ? along : 1e-6f));
}

ScreenRay Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec2 size = PixelSize();
    const Vec2 ndc(screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f);
    const Mat4 inverse = glm::inverse(ViewProjectionMatrix());
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    // Unprojected perspective points are homogeneous and become positions only after division by
    // w.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    ScreenRay ray;
    ray.origin = Vec3(nearPoint);
    ray.direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
    return ray;
}

void Camera::RegisterType(TypeRegistry& r) {
    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd)
        .Field("fogColor", &Camera::fogColor)
        .Validate([](const Camera& c, FieldErrors& e) {
            // At 180 degrees the tangent of the half angle has no finite value.
            if (c.fieldOfView <= 0 || c.fieldOfView >= 180)
                e.Add("fieldOfView", "must be between 0 and 180 degrees");
            if (c.orthographicSize <= 0) e.Add("orthographicSize", "must be more than 0");
            if (c.nearClipPlane <= 0) e.Add("nearClipPlane", "must be more than 0");
            if (c.farClipPlane <= c.nearClipPlane) e.Add("farClipPlane", "must be beyond nearClipPlane");
        });
}

}  // namespace engine
