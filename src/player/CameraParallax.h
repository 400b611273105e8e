// CameraParallax: tilts the camera a little with the phone's motion. Each frame the gyroscope's
// rate turns the camera's parent sideways (about y) and the camera itself up and down (about x),
// each within its bounds; holding the phone still leaves the angles where they are.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Space.h"

namespace engine {
class SceneObject;
class TypeRegistry;
}  // namespace engine

class CameraParallax : public engine::Component {
public:
    // The angle steps of one frame, in degrees.
    struct InputData {
        float vertical = 0.0f;
        float horizontal = 0.0f;
    };

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

    // An angle read back in [0, 360) as a signed one in (-180, 180].
    static float FixAngle(float angle);
    static engine::Vec3 FixEulerAngles(const engine::Vec3& euler);

private:
    InputData GetInputData() const;

    engine::Ref<engine::SceneObject> m_CameraParent;
    float smoothSpeed = 5.0f;
    engine::Vec2 m_XAngleMinMax{-3.0f, 3.0f};
    engine::Vec2 m_YAngleMinMax{-3.0f, 3.0f};
};
