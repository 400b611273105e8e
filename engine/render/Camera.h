// Camera: where the scene is seen from. Perspective (vertical field of view) or orthographic
// (half the view's height in world units); the aspect comes from the screen (Input::ScreenSize)
// unless set. The camera looks along its transform's +Z with +Y up.
// Camera::Main() is the first enabled camera tagged "MainCamera", else the first enabled one.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"

namespace engine {

class TypeRegistry;
class RenderWorld;

struct ScreenRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    static void RegisterType(TypeRegistry& registry);
    static Camera* Main();

    // Width over height of the view: the screen's, or the one set here.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    Vec2 PixelSize() const;

    Mat4 ProjectionMatrix() const;
    Mat4 WorldToCameraMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // Pixels from the bottom-left; z is the distance in front of the camera along its forward
    // axis (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The inverse: a pixel position and a distance in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    ScreenRay ScreenPointToRay(const Vec2& screen) const;

    void OnActivate() override;
    void OnDeactivate() override;

    float fieldOfView = 60.0f;  // degrees, vertical
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.56f, 0.78f, 0.93f, 1.0f};
    // Linear fog toward fogColor between these distances; fogEnd <= fogStart turns it off.
    float fogStart = 40.0f;
    float fogEnd = 0.0f;
    Color fogColor{0.56f, 0.78f, 0.93f, 1.0f};

private:
    float aspectOverride_ = 0.0f;
    RenderWorld* registeredIn_ = nullptr;
    uint32_t listIndex_ = 0;  // in its list of registeredIn_
};

}  // namespace engine
