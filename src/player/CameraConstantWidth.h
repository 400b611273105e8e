// CameraConstantWidth: keeps the level framed on every screen shape. The level was framed for
// `m_DefaultResolution`; with `m_WidthOrHeight` 0 every screen shows that framing's width, with 1
// its height, and in between a blend. Works on perspective (field of view) and orthographic
// (size) cameras.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Space.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

class CameraConstantWidth : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

    // The vertical field of view (degrees) that shows `hFovInDeg` across at this aspect.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

private:
    engine::Vec2 m_DefaultResolution{720.0f, 1280.0f};
    float m_WidthOrHeight = 0.0f;
    engine::Ref<engine::Camera> m_Camera;
    float m_InitialSize = 0.0f;
    float m_TargetAspect = 0.0f;
    float m_InitialFov = 0.0f;
    float m_HorizontalFov = 0.0f;
};
