// EnemyController: start, walk, damage rule, attack, level end and the rag-doll death.
#include "enemies/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatEvents.h"
#include "combat/CounterRule.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/EnemyHealthController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameC.h"
#include "player/PlayerController.h"

// Runs an enemy from a dormant skeleton to a rag-doll, steered by a few flags. Start gathers the
// bodies and colliders and counts the enemy in; GameStart stores the player's position and
// launches a routine that raises move, gameStart and gameStatus. Update then spends one frame on
// the start animation and walks on the following ones, while both contact callbacks feed Contact,
// which either attacks or passes damage to the health controller. Death clears alive, which
// Contact, AttackPlayer and CanBeTargeted all consult.
void EnemyController::RegisterType(engine::TypeRegistry& r) {
    r.Component<EnemyController>("EnemyController")
        .Field("settings", &EnemyController::settings)
        .Field("enemyVFX", &EnemyController::enemyVFX)
        .Field("oneHitVFX", &EnemyController::oneHitVFX)
        .Field("chooseCircle", &EnemyController::chooseCircle)
        .Validate([](const EnemyController& c, engine::FieldErrors& e) {
            if (!c.settings) e.Add("settings", "an enemy needs its EnemySettings asset (speed and damage)");
        });
}

// ---------------------------------------------------------------------------------------------
// First frame.

void EnemyController::Start() {
    // Counts this enemy in. The matching EnemiesGame(false) comes from the health controller that
    // brings it down, its own or its group's, so the two must stay paired for the level's count to
    // reach zero.
    if (GameC::Instance) GameC::Instance->EnemiesGame(true);
    if (GameC::Instance && !subscribed_) {
        GameC::Instance->OnLevelEnd.Add(this, &EnemyController::LevelEnd);
        subscribed_ = true;
    }
    myCollider = Get<engine::Collider>();
    myRigidBody = Get<engine::Rigidbody>();
    // The four setters below walk the lists gathered here, and SetColliderState also needs
    // myCollider, so both have to be filled first.
    CollectHierarchy();
    SetRigidbodyState(true);
    SetColliderState(false);
    SetRigidbodyMass(kRagdollMass);
    player = engine::FindFirst<PlayerController>();
    healthController = Get<EnemyHealthController>();
    const engine::Transform* parent = GetTransform().Parent();
    // True only for a direct child of a group whose own health controller is missing or disabled.
    // With an enabled one, the member takes its own damage even inside a group.
    leavesHitsToGroup_ = parent && parent->GetSceneObject().Get<EnemyGroupController>() &&
                         !(healthController && healthController->IsEnabled());
    myAnimator = Get<engine::Animator>();
}

void EnemyController::CollectHierarchy() {
    bodies_.clear();
    colliders_.clear();
    for (auto* b : FindAllInChildren<engine::Rigidbody>()) bodies_.emplace_back(b);
    for (auto* c : FindAllInChildren<engine::Collider>()) colliders_.emplace_back(c);
}

void EnemyController::OnRemove() {
    if (subscribed_ && GameC::Instance) GameC::Instance->OnLevelEnd.Remove(this, &EnemyController::LevelEnd);
    subscribed_ = false;
}

// ---------------------------------------------------------------------------------------------
// Start of the encounter, walking.

void EnemyController::GameStart() {
    // Read once, so the enemy heads for where the player stood and does not follow later movement.
    // Without a player its own position is stored, which makes TurnTowardPlayer return early and
    // leaves the heading unchanged.
    playerPos = player ? player->GetTransform().Position() : GetTransform().Position();
    StartRoutine(GameStartCo());
}

// The flags rise only when the routine resumes after the wait. Until then Update does nothing and
// Contact ignores every touch, because gameStatus is still false.
engine::Routine EnemyController::GameStartCo() {
    co_await engine::WaitSeconds(0.0);
    move = true;
    gameStart = true;
    gameStatus = true;
}

void EnemyController::TurnTowardPlayer(float fraction) {
    engine::Transform& t = GetTransform();
    const engine::Vec3 to = playerPos - t.Position();
    // Closer than about 0.00001 units on the ground plane there is no usable direction, so the
    // current rotation is kept.
    if (to.x * to.x + to.z * to.z < 1e-10f) return;
    // Measured from +z toward +x: an offset of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90.
    // Height is left out, so the enemy stays upright when the player stands higher or lower.
    const float heading = glm::degrees(std::atan2(to.x, to.z));
    const engine::Quat want = engine::EulerToQuat({0.0f, heading, 0.0f});
    // The fraction is a share of the remaining turn, not an angle. Walking at dt = 0.02 passes
    // 0.2, and from dt = 0.1 upward the clamp makes the enemy face the target at once.
    t.SetRotation(engine::Nlerp(t.Rotation(), want, engine::Clamp01(fraction)));
}

void EnemyController::Update() {
    const float dt = engine::Time::DeltaTime();
    if (gameStart) {
        TurnTowardPlayer(dt * 3.0f);
        // Cleared before the cast, so this branch runs for one frame even when it returns early.
        // Walking starts on the next update either way, since move is already set.
        gameStart = false;
        engine::RaycastHit hit;
        engine::Transform& t = GetTransform();
        // A hit on something tagged neither Player nor Enemy skips the "Start Game" trigger;
        // hitting nothing at all still sends it.
        if (engine::Physics::SphereCast(t.Position(), kStartCastRadius, t.Forward(), hit,
                                        kStartCastDistance) &&
            !hit.object->CompareTag("Player") && !hit.object->CompareTag("Enemy"))
            return;
        SetTrigger("Start Game");
    } else if (move) {
        TurnTowardPlayer(dt * 10.0f);
        Move();
    }
}

void EnemyController::Move() {
    if (!settings) return;
    GetTransform().Translate(engine::kForward * (settings->speed * engine::Time::DeltaTime()),
                             engine::Space::Self);
}

void EnemyController::SetMoveStatus(bool) {
    move = false;
}

// ---------------------------------------------------------------------------------------------
// Contacts: the damage rule of a single enemy.

void EnemyController::OnOverlapBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}
void EnemyController::OnContactBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}

void EnemyController::Contact(engine::SceneObject& other) {
    // A dead enemy neither attacks nor takes hits (its own collider goes at the end of the frame).
    if (!gameStatus || !alive) return;
    // Tested before leavesHitsToGroup_, so a group member that passes its hits on still attacks
    // the player it touches itself.
    if (other.CompareTag("Player")) {
        AttackPlayer();
        return;
    }
    // A group member whose own health is switched off leaves hits to its group: no damage and
    // no second perfect kill for the same hit.
    if (leavesHitsToGroup_) return;
    const std::optional<CounterRule::Element> element = CounterRule::ElementOf(other);
    if (!element) return;
    const bool perfect = CounterRule::IsPerfectKill(*this, *element);
    if (perfect) PerfectKill();
    if (healthController && settings) {
        // Raised before the damage, since TakeDamage may bring the enemy down and listeners should
        // receive the target while it still stands.
        CombatEvents::OnTargetHit.Raise(*this, perfect);
        healthController->TakeDamage(settings->Damage(*element));
    }
}

void EnemyController::PerfectKill() {
    if (oneHitVFX) {
        engine::SceneObject& fx = oneHitVFX->GetSceneObject();
        // An effect object that is already active needs an explicit Play, because activating it
        // again changes nothing.
        if (fx.ActiveSelf()) oneHitVFX->Play();
        fx.SetActive(true);
    }
    if (GameC::Instance) GameC::Instance->PerfectKill();
}

void EnemyController::ChosenSet(bool status) {
    chosen = status;
    if (chooseCircle) chooseCircle->SetActive(status);
}

// ---------------------------------------------------------------------------------------------
// Attack and level end.

void EnemyController::AttackPlayer() {
    if (!alive) return;  // a dead enemy attacks no one, even when its group tells it to
    // The loss is not immediate: the routine waits kAttackSeconds, and a Death within that time
    // cancels it through StopAllRoutines.
    SetTrigger("Attack");
    move = false;
    StartRoutine(AttackPlayerCo());
}

engine::Routine EnemyController::AttackPlayerCo() {
    co_await engine::WaitSeconds(kAttackSeconds);
    // Death stops this routine; the check holds for a kind whose death would not.
    if (alive && GameC::Instance) GameC::Instance->LevelEnd(false);
}

void EnemyController::LevelEnd(bool status) {
    StartRoutine(LevelEndC(status));
}

// The outcome is not read: a win and a loss play the same animation, and the enemy keeps walking
// for another 0.5 s before it stops.
engine::Routine EnemyController::LevelEndC(bool) {
    ResetTrigger("Start Game");
    SetTrigger("Level End");
    co_await engine::WaitSeconds(kLevelEndStopSeconds);
    move = false;
}

// ---------------------------------------------------------------------------------------------
// Death.

void EnemyController::Death() {
    if (!alive) return;  // an enemy dies once
    CombatEvents::OnEnemyDied.Raise();
    // Done before SetColliderState enables the skeleton's colliders, so they wake as triggers and
    // push nothing until DeathCo makes them solid 0.5 s later.
    SetCollidersTrigger(true);
    engine::Destroy(&GetSceneObject(), kRemoveSeconds);
    if (myCollider) engine::Destroy(myCollider.Get());
    move = false;
    SetTrigger("Die");
    if (chooseCircle) chooseCircle->SetActive(false);
    // The bar and the shadow go with the enemy however it died (a group's death tells its
    // members directly): the shadow lies at the object's feet, which stay behind while the body
    // flies off as a rag-doll.
    if (healthController) healthController->HideBar();
    if (auto* shadow = Get<engine::BlobShadow>()) shadow->SetEnabled(false);
    alive = false;
    // Must come before StartRoutine, or it would cancel DeathCo along with the pending attack and
    // the colliders would stay triggers.
    StopAllRoutines();
    StartRoutine(DeathCo());
    // An enabled animator would go on posing the bones against the physics that now moves them.
    if (myAnimator) myAnimator->SetEnabled(false);
    // Has to precede the push: a kinematic body does not respond to forces.
    SetRigidbodyState(false);
    SetColliderState(true);
    for (auto& b : bodies_) {
        // The force is relative to each body, so every bone is pushed along its own negative z
        // axis and not along one shared direction.
        if (b) b->AddRelativeForce({0.0f, 0.0f, -kDeathPush}, engine::ForceMode::Force);
    }
}

engine::Routine EnemyController::DeathCo() {
    co_await engine::WaitSeconds(kSolidAgainSeconds);
    SetCollidersTrigger(false);
}

void EnemyController::SetCollidersTrigger(bool trigger) {
    for (auto& c : colliders_) {
        if (c) c->SetIsTrigger(trigger);
    }
}

void EnemyController::SetRigidbodyMass(float mass) {
    for (auto& b : bodies_) {
        if (b) b->SetMass(mass);
    }
}

// Kinematic bodies below the enemy's own object are dormant: switched off until they fall.
void EnemyController::SetRigidbodyState(bool state) {
    for (auto& b : bodies_) {
        if (!b) continue;
        b->SetIsKinematic(state);
        // The body on the enemy's own object stays enabled in both states; only its kinematic flag
        // changes.
        if (&b->GetSceneObject() != &GetSceneObject()) b->SetEnabled(!state);
    }
}

void EnemyController::SetColliderState(bool state) {
    for (auto& c : colliders_) {
        if (c) c->SetEnabled(state);
    }
    // The enemy's own collider works opposite to the skeleton's: on while it stands, off once it
    // falls. It is set after the loop so that this value wins if the gathered list holds it too.
    if (myCollider) myCollider->SetEnabled(!state);
}

void EnemyController::SetTrigger(const char* name) {
    if (myAnimator) myAnimator->SetTrigger(name);
}
void EnemyController::ResetTrigger(const char* name) {
    if (myAnimator) myAnimator->ResetTrigger(name);
}
