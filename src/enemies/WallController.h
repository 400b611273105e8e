// WallController: a target that stands still and must be broken. It is counted by the level at
// its first frame and takes 35 from every hit of the player's elements, from the start of the
// level on (it needs no start); its marker shows while the player aims at it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
class Collider;
}  // namespace engine

class WallHealthController;

class WallController : public engine::Component {
public:
    static constexpr float kHitDamage = 35.0f;

    void Start() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    void ChosenSet(bool status);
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
