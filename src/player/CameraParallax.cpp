// CameraParallax: gyroscope rate -> bounded camera tilt.
#include "player/CameraParallax.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"

// Adds the gyroscope's rate, scaled to the frame, to the current local angles, so the transforms
// themselves hold the running tilt. Update takes one step from GetInputData and splits it: the
// horizontal part goes to the parent's y angle, the vertical part to this object's x angle.
// Without a parent only the vertical tilt works.
void CameraParallax::RegisterType(engine::TypeRegistry& r) {
    r.Component<CameraParallax>("CameraParallax")
        .Field("m_CameraParent", &CameraParallax::m_CameraParent)
        .Field("smoothSpeed", &CameraParallax::smoothSpeed)
        .Field("m_XAngleMinMax", &CameraParallax::m_XAngleMinMax)
        .Field("m_YAngleMinMax", &CameraParallax::m_YAngleMinMax)
        .Validate([](const CameraParallax& c, engine::FieldErrors& e) {
            // std::clamp in Update is undefined when its low bound is above its high one.
            if (c.m_XAngleMinMax.x > c.m_XAngleMinMax.y)
                e.Add("m_XAngleMinMax", "the minimum is above the maximum");
            if (c.m_YAngleMinMax.x > c.m_YAngleMinMax.y)
                e.Add("m_YAngleMinMax", "the minimum is above the maximum");
        });
}

// Clamping needs signed angles: a tilt of -2 may read back as 358, which bounds of -3 to 3 would
// snap to 3, while 358 - 360 = -2 stays.
float CameraParallax::FixAngle(float angle) {
    return angle > 180.0f ? angle - 360.0f : angle;
}

engine::Vec3 CameraParallax::FixEulerAngles(const engine::Vec3& e) {
    return {FixAngle(e.x), FixAngle(e.y), FixAngle(e.z)};
}

void CameraParallax::Start() {
    engine::Input::SetGyroEnabled(true);
}

CameraParallax::InputData CameraParallax::GetInputData() const {
    const engine::Vec3 rate = engine::Input::GyroRotationRateUnbiased();
    const float dt = engine::Time::DeltaTime();
    // The order is vertical, then horizontal: turning about x tilts up and down, turning about y
    // sideways.
    return {-(rate.x * smoothSpeed * dt), -(rate.y * smoothSpeed * dt)};
}

void CameraParallax::Update() {
    const InputData step = GetInputData();
    if (engine::SceneObject* parent = m_CameraParent.Get()) {
        engine::Transform& p = parent->GetTransform();
        const engine::Vec3 e = FixEulerAngles(p.LocalEulerAngles());
        p.SetLocalEulerAngles(
            {e.x, std::clamp(e.y + step.horizontal, m_YAngleMinMax.x, m_YAngleMinMax.y), e.z});
    }
    engine::Transform& own = GetTransform();
    const engine::Vec3 e = FixEulerAngles(own.LocalEulerAngles());
    own.SetLocalEulerAngles({std::clamp(e.x + step.vertical, m_XAngleMinMax.x, m_XAngleMinMax.y), e.y, e.z});
}
