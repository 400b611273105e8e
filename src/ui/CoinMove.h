// CoinMove: a coin in the level that flies to the coin counter. At creation it finds the object
// tagged `_targetTag` (the collector) and the world point 5 units in front of the camera behind
// the counter tagged "CoinUI". Every frame it closes in on the collector while that is within
// `_distance`, and always drifts toward the counter's point, where it switches itself off; a
// touch of the collector removes it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Space.h"

namespace engine {
class TypeRegistry;
}

class CoinMove : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;
    void OnOverlapBegin(engine::Collider& other) override;

    void SetUICoordTo3D();
    const engine::Vec3& TargetPosition() const { return _targetPosition; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    float _distance = 5.0f;
    float _moveSpeed = 5.0f;
    std::string _targetTag = "Player";
    engine::Ref<engine::SceneObject> _targetTransform;
    engine::Ref<engine::SceneObject> _coinUITransform;
    engine::Vec3 _coinPoint{0.0f};
    engine::Vec3 _targetPosition{0.0f};
};
