// TriggerZone: one encounter's trigger volume. When the player's character walks in, the walk
// stops, every active target among the zone's siblings starts and is counted (a group counts
// as its active members), and the zone listens to the encounter events; when the last of its
// targets is beaten it ends the stage, brings the walk back to walking speed and turns the
// camera to its next view point. The volume is removed on entry, so a zone fires once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
class Collider;
class Transform;
}  // namespace engine

class EnemyController;
class PlayerController;

class TriggerZone : public engine::Component {
public:
    static constexpr float kStopSeconds = 0.1f;
    static constexpr float kSpeedUpSeconds = 1.0f;
    static constexpr float kNextViewSeconds = 0.7f;

    void Start() override;
    void OnRemove() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnOverlapEnd(engine::Collider& other) override;

    int Enemies() const { return enemies; }
    int EnemiesCount() const { return enemiesCount; }
    bool InZone() const { return inZone; }
    bool Armed() const { return static_cast<bool>(myCollider); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void EnemiesGame(bool status);
    void CountAndStartTargets();

    engine::Ref<engine::Collider> myCollider;
    int enemiesCount = 0;
    int enemies = 0;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::SceneObject> playerTransform;
    bool inZone = false;
    std::vector<engine::Ref<EnemyController>> enemiesList;
    bool subscribed_ = false;
};
