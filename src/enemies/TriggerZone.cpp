// TriggerZone: entry, counting and starting the targets, the stage's end.
#include "enemies/TriggerZone.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/WallController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"
#include "player/MovementController.h"
#include "player/PlayerController.h"
#include "player/ViewController.h"

// Runs one encounter from the player's entry to the stage's end. The overlap handler stops the
// walk, gives up the collider, subscribes to the enemy event and then starts and counts the
// targets. From there EnemiesGame works the count down, and at zero it ends the stage and
// unsubscribes. The field enemies links the two halves: a counted target that does not report its
// end with false keeps the stage open.
void TriggerZone::RegisterType(engine::TypeRegistry& r) {
    r.Component<TriggerZone>("TriggerZone");
}

void TriggerZone::Start() {
    myCollider = Get<engine::Collider>();
}

void TriggerZone::OnRemove() {
    if (subscribed_ && GameC::Instance)
        GameC::Instance->OnEnemiesGame.Remove(this, &TriggerZone::EnemiesGame);
    subscribed_ = false;
}

void TriggerZone::OnOverlapBegin(engine::Collider& other) {
    PlayerController* player = other.GetSceneObject().Get<PlayerController>();
    // A null collider means that the zone has already fired, or that Start found none; either way
    // the entry is ignored.
    if (!player || !myCollider) return;
    ViewController* view = ViewController::Instance.Get();
    if (view) view->Land();
    if (MovementController* m = MovementController::Instance.Get()) m->Stop(kStopSeconds);
    if (view) view->Walk(false);
    engine::Destroy(myCollider.Get());
    myCollider = nullptr;  // the zone fires once, also for a second collider in the same batch
    inZone = true;
    playerController = player;
    playerTransform = &player->GetSceneObject();
    if (GameC::Instance && !subscribed_) {
        GameC::Instance->OnEnemiesGame.Add(this, &TriggerZone::EnemiesGame);
        subscribed_ = true;
    }
    CountAndStartTargets();
}

void TriggerZone::OnOverlapEnd(engine::Collider&) {
    inZone = false;
}

void TriggerZone::CountAndStartTargets() {
    const engine::Transform* parent = GetTransform().Parent();
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::SceneObject& child = parent->GetChild(i).GetSceneObject();
        // An inactive sibling is neither started nor counted, so the stage does not wait for it.
        if (!child.ActiveSelf()) continue;
        if (EnemyController* enemy = child.Get<EnemyController>()) {
            enemy->GameStart();
            ++enemies;
        }
        // A wall is counted but not started here, because it takes hits from the beginning.
        if (child.Get<WallController>()) ++enemies;
        if (EnemyGroupController* group = child.Get<EnemyGroupController>()) {
            group->GameStart();
            const engine::Transform& g = child.GetTransform();
            for (size_t k = 0; k < g.ChildCount(); ++k) {
                engine::SceneObject& member = g.GetChild(k).GetSceneObject();
                // The group's own object adds nothing here: a group with three active members and
                // one inactive adds 3, so each active member has to report its own end.
                if (member.Get<EnemyController>() && member.ActiveSelf()) ++enemies;
            }
        }
    }
}

void TriggerZone::EnemiesGame(bool status) {
    if (status) {
        ++enemiesCount;
    } else {
        --enemiesCount;
        --enemies;
    }
    // Only enemies decides the end; enemiesCount is kept for its getter. With two targets counted,
    // the first false leaves 1 and returns, and the second leaves 0 and goes on.
    if (enemies > 0) return;
    engine::Log::Info("Stage End", this);
    if (GameC::Instance) GameC::Instance->StageEnd();
    if (MovementController* m = MovementController::Instance.Get()) m->SlowSpeed(kSpeedUpSeconds);
    // Unsubscribing here keeps later enemy events, such as those of the next encounter, from
    // ending the stage again through this zone.
    if (GameC::Instance && subscribed_)
        GameC::Instance->OnEnemiesGame.Remove(this, &TriggerZone::EnemiesGame);
    subscribed_ = false;
    if (ViewController* view = ViewController::Instance.Get()) view->NextTarget(kNextViewSeconds);
}
