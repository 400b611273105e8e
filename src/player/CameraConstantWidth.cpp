// CameraConstantWidth: field of view or size from the screen's aspect.
#include "player/CameraConstantWidth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace {
// Adjusts the camera every frame so that a framing made for one aspect ratio holds on another.
// Start captures the camera's initial size and field of view and derives the horizontal angle;
// Update computes from those captured values, not from the last frame's result, so repeated runs
// don't drift.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void CameraConstantWidth::RegisterType(engine::TypeRegistry& r) {
    r.Component<CameraConstantWidth>("CameraConstantWidth")
        .Field("m_DefaultResolution", &CameraConstantWidth::m_DefaultResolution)
        .Field("m_WidthOrHeight", &CameraConstantWidth::m_WidthOrHeight)
        .Validate([](const CameraConstantWidth& c, engine::FieldErrors& e) {
            if (!(c.m_DefaultResolution.x > 0.0f && c.m_DefaultResolution.y > 0.0f))
                e.Add("m_DefaultResolution", "both sides must be above 0");
        });
}

// The tangent of half the angle scales with the aspect, not the angle itself: 36 degrees across at
// aspect 0.45 needs about 71.7 degrees vertically.
float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    return 2.0f * std::atan(std::tan(hFovInDeg * kDegToRad * 0.5f) / aspectRatio) / kDegToRad;
}

void CameraConstantWidth::Start() {
    m_Camera = Get<engine::Camera>();
    engine::Camera* cam = m_Camera.Get();
    if (!cam) return;
    m_InitialSize = cam->orthographicSize;
    m_TargetAspect = m_DefaultResolution.x / m_DefaultResolution.y;
    m_InitialFov = cam->fieldOfView;
    m_HorizontalFov =
        2.0f * std::atan(std::tan(m_InitialFov * kDegToRad * 0.5f) * m_TargetAspect) / kDegToRad;
}

void CameraConstantWidth::Update() {
    engine::Camera* cam = m_Camera.Get();
    if (!cam) return;
    const float a = cam->Aspect();
    // Written as a negation so that a NaN aspect is rejected along with 0.
    if (!(a > 0.0f)) return;
    const float t = std::clamp(m_WidthOrHeight, 0.0f, 1.0f);
    // A size of 5 framed for 720 by 1280 (aspect 0.5625) becomes 5 * 0.5625 / 0.45 = 6.25 on a
    // 0.45 screen with t 0, and 5.625 with t 0.5.
    if (cam->orthographic)
        cam->orthographicSize = std::lerp(m_InitialSize * (m_TargetAspect / a), m_InitialSize, t);
    else
        cam->fieldOfView = std::lerp(CalcVerticalFov(m_HorizontalFov, a), m_InitialFov, t);
}
