// EnemyGroupController: start, slide, the group's damage rule, the attack and the stop.
#include "enemies/EnemyGroupController.h"

#include <cmath>

#include "combat/CombatEvents.h"
#include "combat/CounterRule.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupHealthController.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/GameC.h"
#include "player/PlayerController.h"

// Moves a squad as one object and turns contacts into shared damage or individual attacks.
// GameStart stores the player's position, raises the flags, starts the speed tween and passes the
// start on to the active members; Update then slides the group while move is set. Contact either
// stops the slide and schedules one delayed attack per active member, or sends elemental damage to
// the group's health controller. Death closes contacts through gameStatus and cancels whatever
// attacks still wait.
void EnemyGroupController::RegisterType(engine::TypeRegistry& r) {
    r.Component<EnemyGroupController>("EnemyGroupController")
        .Field("oneHitVFX", &EnemyGroupController::oneHitVFX)
        .Field("enemiesInGroup", &EnemyGroupController::enemiesInGroup)
        .Field("settings", &EnemyGroupController::settings)
        .Validate([](const EnemyGroupController& g, engine::FieldErrors& e) {
            if (!g.settings)
                e.Add("settings", "a group needs its EnemySettings asset (slide speed and damage)");
        });
}

void EnemyGroupController::Start() {
    player = engine::FindFirst<PlayerController>();
    enemyGroupHealthController = Get<EnemyGroupHealthController>();
    myCollider = Get<engine::Collider>();
}

void EnemyGroupController::GameStart() {
    // Without a player this stays at the origin, and Update then finds no direction and leaves the
    // group in place.
    playerPos = player ? player->GetTransform().Position() : engine::Vec3(0.0f);
    gameStart = move = gameStatus = true;
    const float to = settings ? settings->speed : 0.0f;
    // The tween writes speed while Update reads it, so the slide starts from 0 and reaches the
    // settings' speed after 2 s. With no settings the target is 0 and the group stands still.
    engine::Tween::To([this] { return speed; }, [this](float v) { speed = v; }, to, kSpeedUpSeconds)
        .SetTarget(*this);
    const engine::Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i).GetSceneObject();
        EnemyController* member = child.Get<EnemyController>();
        if (member && child.ActiveSelf()) member->GameStart();
    }
}

void EnemyGroupController::Update() {
    if (!move) return;
    // Away from the origin's side of the player: the level lays the group out so that this leads
    // toward the character.
    const float len = std::sqrt(glm::dot(playerPos, playerPos));
    // A player at the world origin gives no direction, and the division below would be by zero.
    if (len < 1e-6f) return;
    // Depends on the player's position relative to the world origin, not to the group: (3, 0, 4)
    // has length 5 and gives (-0.6, 0, -0.8). Translate applies it in the group's own space, so
    // rotating the group rotates its path.
    const engine::Vec3 dir = -playerPos / len;
    GetTransform().Translate(dir * (engine::Time::DeltaTime() * speed), engine::Space::Self);
}

void EnemyGroupController::OnOverlapBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}
void EnemyGroupController::OnContactBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}

CastTarget::Kind EnemyGroupController::CounterKind() const {
    const engine::Transform& t = GetTransform();
    if (t.ChildCount() == 0) return Kind::other;
    // Only the first child is asked, so the order of the children decides which element counters
    // the whole group.
    const EnemyController* first = t.GetChild(0).GetSceneObject().Get<EnemyController>();
    return first ? first->CounterKind() : Kind::other;
}

void EnemyGroupController::Contact(engine::SceneObject& other) {
    if (!gameStatus) return;
    const engine::Transform& t = GetTransform();
    if (other.CompareTag("Player")) {
        // Only the slide ends here. gameStatus stays true, so an elemental hit can still beat the
        // group while its members wait to attack.
        move = false;
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            engine::SceneObject& child = t.GetChild(i).GetSceneObject();
            // These routines belong to the group and not to the members, which is why the group's
            // own StopAllRoutines can cancel them.
            if (child.Get<EnemyController>() && child.ActiveSelf()) StartRoutine(AttackPlayer(&child));
        }
        return;
    }
    const std::optional<CounterRule::Element> element = CounterRule::ElementOf(other);
    if (!element) return;
    const bool perfect = CounterRule::IsPerfectKill(*this, *element);
    if (perfect) PerfectKill();
    if (enemyGroupHealthController) {
        CombatEvents::OnTargetHit.Raise(*this, perfect);
        // Without settings the hit is still announced but costs nothing.
        enemyGroupHealthController->TakeDamage(settings ? settings->Damage(*element) : 0.0f);
    }
}

engine::Routine EnemyGroupController::AttackPlayer(engine::SceneObject* enemy) {
    // Held as a Ref across the wait, because the member may be destroyed before the routine
    // resumes and a raw pointer would then dangle.
    engine::Ref<engine::SceneObject> member(enemy);
    co_await engine::WaitSeconds(engine::Random::Range(0.0f, kAttackSpreadSeconds));
    // The group's death stops this routine; a member that has died since attacks no one.
    if (!member) co_return;
    if (EnemyController* e = member->Get<EnemyController>()) e->AttackPlayer();
}

void EnemyGroupController::PerfectKill() {
    if (oneHitVFX) {
        engine::SceneObject& fx = oneHitVFX->GetSceneObject();
        if (fx.ActiveSelf()) oneHitVFX->Play();
        fx.SetActive(true);
    }
    if (GameC::Instance) GameC::Instance->PerfectKill();
}

void EnemyGroupController::Death() {
    move = false;
    // From here Contact returns at once, so later touches bring neither damage nor new attacks.
    gameStatus = false;
    // A beaten group attacks no more: the members' attacks still waiting are called off.
    StopAllRoutines();
    if (myCollider) engine::Destroy(myCollider.Get());
}
