// PlayerViewController: the character's targeting. At each stage start it gathers every enemy
// and wall of the loaded scenes (the targets that are single enemies or walls), picks the nearest living one
// (a wall wins a tie), marks it and turns the character toward it every frame; each beaten target makes it
// pick again. The stage end unmarks and drops the target; the level end stops the turning. A target that is
// removed while chosen (a wall that fell) is replaced by the nearest of the rest at the next frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
class Transform;
}  // namespace engine

class CastTarget;

class PlayerViewController : public engine::Component {
public:
    static constexpr float kTurnRate = 2.0f;

    void Start() override;
    void Update() override;
    void OnRemove() override;

    // The current target, or nullptr.
    engine::Transform* GetTarget() const;

    // The enemies and the walls gathered at the last stage start, in creation order.
    const std::vector<engine::Ref<CastTarget>>& Enemies() const { return enemies; }
    const std::vector<engine::Ref<CastTarget>>& Walls() const { return walls; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void StageStart();
    void StageEnd();
    void ResetEnemies(bool status);
    void LevelEnd(bool status);
    engine::Transform* FindNearestTarget() const;
    void Mark(bool status);
    void Choose(engine::Transform* t);

    std::vector<engine::Ref<CastTarget>> enemies;
    std::vector<engine::Ref<CastTarget>> walls;
    engine::Ref<engine::SceneObject> target;
    bool gameStatus = true;
    bool subscribed_ = false;
    bool inStage_ = false;    // between a stage start and its end
    bool hasTarget_ = false;  // a target was chosen (it may have been removed since)
};
