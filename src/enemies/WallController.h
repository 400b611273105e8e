// WallController: a target that stands still and must be broken. It is counted by the level at
// its first frame and takes 35 from every hit of the player's elements, from the start of the
// level on (it needs no start); its marker shows while the player aims at it.
#pragma once

#include "combat/CastTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
class Collider;
}  // namespace engine

class WallHealthController;

class WallController : public engine::Component, public CastTarget {
public:
    static constexpr float kHitDamage = 35.0f;

    void Start() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    // As a target: chosen while it stands (until it is removed), countered by nothing.
    Shape TargetShape() const override { return Shape::wall; }
    Kind CounterKind() const override { return Kind::other; }
    bool CanBeTargeted() const override { return true; }
    void ChosenSet(bool status) override;
    engine::SceneObject& TargetObject() const override { return GetSceneObject(); }

    void GameStart() { gameStatus = true; }

    bool IsChosen() const { return chosen_; }
    WallHealthController* HealthController() const { return wallHealthController.Get(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Contact(engine::SceneObject& other);

    engine::Ref<engine::SceneObject> chooseCircle;
    bool gameStatus = true;
    engine::Ref<WallHealthController> wallHealthController;
    bool chosen_ = false;
};
