// EnemyGroupController: a squad of single enemies (its direct children) that fights as one
// target with one health bar. Its encounter starts it: it starts its active members and slides
// away from where the player stood, speeding up over 2 s. Hits cost the damage of its own
// settings asset; the countering element is judged by the kind of its first member. Touching
// the player stops the slide and each member attacks at a random moment within 1 s, unless the
// group is beaten first (its death calls the waiting attacks off).
#pragma once

#include "combat/CastTarget.h"
#include "combat/EnemySettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Asset.h"
#include "engine/math/Space.h"

namespace engine {
class TypeRegistry;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

class EnemyGroupHealthController;
class PlayerController;

class EnemyGroupController : public engine::Component, public CastTarget {
public:
    static constexpr float kSpeedUpSeconds = 2.0f;
    static constexpr float kAttackSpreadSeconds = 1.0f;

    engine::AssetRef<EnemySettings> settings;

    void Start() override;
    void Update() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    void GameStart();
    void Death();

    // As a target: judged by its first member's kind; never chosen itself (its members are).
    Shape TargetShape() const override { return Shape::group; }
    Kind CounterKind() const override;
    bool CanBeTargeted() const override { return false; }
    void ChosenSet(bool) override {}
    engine::SceneObject& TargetObject() const override { return GetSceneObject(); }

    bool IsMoving() const { return move; }
    bool AcceptsContacts() const { return gameStatus; }
    float Speed() const { return speed; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Contact(engine::SceneObject& other);
    void PerfectKill();
    engine::Routine AttackPlayer(engine::SceneObject* enemy);

    engine::Ref<engine::ParticleSystem> oneHitVFX;
    int enemiesInGroup = 0;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<PlayerController> player;
    engine::Vec3 playerPos{0.0f};
    bool gameStart = false;
    bool move = false;
    bool gameStatus = false;
    float speed = 0.0f;
    engine::Ref<EnemyGroupHealthController> enemyGroupHealthController;
};
