// CoinMove: the coin's flight to the counter.
#include "ui/CoinMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "util/Extensions.h"

namespace {
// Moves a coin by two pulls a frame, one toward the collector when it is near and one toward a
// world point fixed from the counter's position. OnCreate() must find the collector first: without
// it Update() returns at once and the coin stays where it is.
constexpr float kDepth = 5.0f;      // in front of the camera
constexpr float kToCounter = 5.0f;  // share of the remaining way per second
}  // namespace

void CoinMove::RegisterType(engine::TypeRegistry& r) {
    r.Component<CoinMove>("CoinMove")
        .Field("_distance", &CoinMove::_distance)
        .Field("_moveSpeed", &CoinMove::_moveSpeed)
        .Field("_targetTag", &CoinMove::_targetTag)
        .Validate([](const CoinMove& c, engine::FieldErrors& e) {
            if (!(c._distance >= 0.0f)) e.Add("_distance", "must not be negative");
            if (!(c._moveSpeed >= 0.0f)) e.Add("_moveSpeed", "must not be negative");
        });
}

void CoinMove::OnCreate() {
    _targetTransform.Reset(engine::FindWithTag(_targetTag));
    SetUICoordTo3D();
}

void CoinMove::SetUICoordTo3D() {
    _coinUITransform.Reset(engine::FindWithTag("CoinUI"));
    if (!_coinUITransform) return;
    // The counter's position is used as a screen point, with kDepth added to z as the distance
    // from the camera.
    _coinPoint = _coinUITransform->GetTransform().Position() + engine::Vec3(0.0f, 0.0f, kDepth);
    if (engine::Camera* camera = engine::Camera::Main())
        _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
}

void CoinMove::Update() {
    if (!_targetTransform) return;
    engine::Transform& t = GetSceneObject().GetTransform();
    const float dt = engine::Time::DeltaTime();
    // Squared, to compare with the dot products below without a square root: 5 units give 25.
    const float reach = _distance * _distance;
    const engine::Vec3 target = _targetTransform->GetTransform().Position();
    engine::Vec3 p = t.Position();
    const engine::Vec3 toTarget = target - p;
    // A share of the remaining way: at speed 5 and a 0.02 s frame, a tenth. The clamp keeps a long
    // frame from overshooting.
    if (glm::dot(toTarget, toTarget) < reach) p += toTarget * std::clamp(dt * _moveSpeed, 0.0f, 1.0f);
    p += (_targetPosition - p) * std::clamp(dt * kToCounter, 0.0f, 1.0f);
    t.SetPosition(p);
    const engine::Vec3 left = _targetPosition - p;
    // The same _distance also serves as the arrival radius around the counter's point.
    if (glm::dot(left, left) < reach) Extensions::SetInactive(GetSceneObject());
}

void CoinMove::OnOverlapBegin(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag(_targetTag)) engine::Destroy(&GetSceneObject());
}
