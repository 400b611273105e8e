// EnemyController: the base of every single enemy. It is counted by the level at its first
// frame, waits until its encounter starts it (GameStart), then turns toward where the player
// stood and walks. Hits of the player's elements cost it the damage of its settings asset (a
// hit of the element that counters it is a perfect kill); touching the player is an attack
// that loses the level 1.2 s later unless the enemy dies first. At death it falls as a
// rag-doll, pushed away from the player, and is removed 5 s later; its bar and its shadow go at
// once, and from then on it attacks no one and takes no hits.
//
// The skeleton's bodies and colliders (the objects below the enemy's own object) stay dormant
// while the enemy stands and walks: their bodies are kinematic and switched off, their
// colliders off, so a standing enemy costs physics one collider. Death wakes them.
#pragma once

#include <vector>

#include "combat/CastTarget.h"
#include "combat/EnemySettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/math/Space.h"

namespace engine {
class TypeRegistry;
class Animator;
class Collider;
class Rigidbody;
class ParticleSystem;
}  // namespace engine

class EnemyHealthController;
class PlayerController;

class EnemyController : public engine::Component, public CastTarget {
public:
    static constexpr float kAttackSeconds = 1.2f;
    static constexpr float kRemoveSeconds = 5.0f;
    static constexpr float kSolidAgainSeconds = 0.5f;
    static constexpr float kLevelEndStopSeconds = 0.5f;
    static constexpr float kRagdollMass = 0.17f;
    static constexpr float kDeathPush = 200.0f;
    static constexpr float kStartCastRadius = 10.0f;
    static constexpr float kStartCastDistance = 500.0f;

    void Start() override;
    void Update() override;
    virtual void Move();
    virtual void GameStart();
    virtual void Death();
    void OnRemove() override;

    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    // As a target: a single enemy of its class's kind, chosen while it lives.
    Shape TargetShape() const override { return Shape::enemy; }
    Kind CounterKind() const override { return Kind::other; }
    bool CanBeTargeted() const override { return alive; }
    void ChosenSet(bool status) override;
    engine::SceneObject& TargetObject() const override { return GetSceneObject(); }

    engine::Vec3 GetPlayerPos() const { return playerPos; }
    void AttackPlayer();
    void SetMoveStatus(bool status);
    void LevelEnd(bool status);
    bool GetEnemyStatus() const { return alive; }

    // State that tests and the targeting read.
    bool IsMoving() const { return move; }
    bool HasGameStarted() const { return gameStatus; }
    const engine::AssetRef<EnemySettings>& Settings() const { return settings; }
    EnemyHealthController* HealthController() const { return healthController.Get(); }
    engine::Animator* GetAnimator() const { return myAnimator.Get(); }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    // What a walking frame reads comes first, in the component's first two lines: the flags
    // right after the target's interface, then the settings and where the player stood.
    bool move = false;
    bool gameStatus = false;
    bool alive = true;
    bool gameStart = false;
    engine::AssetRef<EnemySettings> settings;
    engine::Vec3 playerPos{0.0f};
    engine::Ref<EnemyHealthController> healthController;
    engine::Ref<PlayerController> player;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::Collider> myCollider;
    engine::Ref<engine::Rigidbody> myRigidBody;
    engine::Ref<engine::ParticleSystem> enemyVFX;
    engine::Ref<engine::ParticleSystem> oneHitVFX;
    engine::Ref<engine::SceneObject> chooseCircle;
    bool chosen = false;

    void SetTrigger(const char* name);
    void ResetTrigger(const char* name);

private:
    void Contact(engine::SceneObject& other);
    void PerfectKill();
    void TurnTowardPlayer(float fraction);
    void CollectHierarchy();
    void SetRigidbodyMass(float mass);
    void SetRigidbodyState(bool state);
    void SetColliderState(bool state);
    void SetCollidersTrigger(bool trigger);
    engine::Routine GameStartCo();
    engine::Routine AttackPlayerCo();
    engine::Routine LevelEndC(bool status);
    engine::Routine DeathCo();

    // The rigid bodies and colliders of the enemy's hierarchy, gathered once at the first frame.
    std::vector<engine::Ref<engine::Rigidbody>> bodies_;
    std::vector<engine::Ref<engine::Collider>> colliders_;
    bool subscribed_ = false;
    bool leavesHitsToGroup_ = false;
};
