// PlayerViewController: nearest-target choice, marking and the turn toward the target.
#include "player/PlayerViewController.h"

#include <cmath>
#include <limits>

#include "combat/CastTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameC.h"

// Picks the nearest enemy or wall and turns the character toward it. StageStart fills the two
// lists, and FindNearestTarget compares the best of each. Choose stores and marks the result,
// which Update reads each frame to turn. GameC's events drive the changes, so without a GameC at
// Start no target is ever chosen.
void PlayerViewController::RegisterType(engine::TypeRegistry& r) {
    r.Component<PlayerViewController>("PlayerViewController");
}

void PlayerViewController::Start() {
    GameC* game = GameC::Instance.Get();
    if (!game || subscribed_) return;
    game->OnEnemiesGame.Add(this, &PlayerViewController::ResetEnemies);
    game->OnStageStart.Add(this, &PlayerViewController::StageStart);
    game->OnStageEnd.Add(this, &PlayerViewController::StageEnd);
    game->OnLevelEnd.Add(this, &PlayerViewController::LevelEnd);
    subscribed_ = true;
}

void PlayerViewController::OnRemove() {
    GameC* game = GameC::Instance.Get();
    // The flag limits removal to handlers that Start really added.
    if (!game || !subscribed_) return;
    game->OnEnemiesGame.Remove(this, &PlayerViewController::ResetEnemies);
    game->OnStageStart.Remove(this, &PlayerViewController::StageStart);
    game->OnStageEnd.Remove(this, &PlayerViewController::StageEnd);
    game->OnLevelEnd.Remove(this, &PlayerViewController::LevelEnd);
    subscribed_ = false;
}

engine::Transform* PlayerViewController::GetTarget() const {
    return target ? &target->GetTransform() : nullptr;
}

namespace {

// The nearest of `targets` that may be chosen now; of equal distances the earlier one wins.
engine::Transform* Nearest(const std::vector<engine::Ref<CastTarget>>& targets, const engine::Vec3& from,
                           float& distance) {
    engine::Transform* best = nullptr;
    distance = std::numeric_limits<float>::infinity();
    for (const auto& t : targets) {
        // Skips entries whose object has been removed since the stage start, as the lists are not
        // pruned.
        if (!t || !t->CanBeTargeted()) continue;
        engine::Transform& place = t->TargetObject().GetTransform();
        const float d = glm::distance(place.Position(), from);
        // The strict comparison keeps the earlier of two equal distances; with no candidate,
        // distance stays infinite and the result is null.
        if (d < distance) {
            distance = d;
            best = &place;
        }
    }
    return best;
}

}  // namespace

engine::Transform* PlayerViewController::FindNearestTarget() const {
    const engine::Vec3 me = GetTransform().Position();
    float enemyDistance = 0.0f;
    float wallDistance = 0.0f;
    engine::Transform* bestEnemy = Nearest(enemies, me, enemyDistance);
    engine::Transform* bestWall = Nearest(walls, me, wallDistance);
    // An enemy at 3.9 beats a wall at 4, but at 4 each the wall is returned. With neither,
    // bestWall is null and so is the result.
    if (bestEnemy && (!bestWall || enemyDistance < wallDistance)) return bestEnemy;
    return bestWall;
}

void PlayerViewController::Choose(engine::Transform* t) {
    target = t ? &t->GetSceneObject() : nullptr;
    // Kept apart from target, which becomes empty when its object is removed; the difference lets
    // Update tell a lost target from none chosen.
    hasTarget_ = t != nullptr;
    Mark(true);
}

void PlayerViewController::Mark(bool status) {
    if (!target) return;
    for (const auto& c : target->Components()) {
        if (auto* t = dynamic_cast<CastTarget*>(c.get())) t->ChosenSet(status);
    }
}

void PlayerViewController::StageStart() {
    inStage_ = true;
    enemies.clear();
    walls.clear();
    for (CastTarget* t : engine::FindAll<CastTarget>()) {
        // Objects inactive now stay out of the lists for the whole stage, even if they are
        // activated later.
        if (!t->TargetObject().ActiveInHierarchy()) continue;
        if (t->TargetShape() == CastTarget::Shape::enemy) enemies.emplace_back(t);
        if (t->TargetShape() == CastTarget::Shape::wall) walls.emplace_back(t);
    }
    Choose(FindNearestTarget());
}

void PlayerViewController::ResetEnemies(bool status) {
    // Only a false status leads to a new choice; true leaves the current target in place.
    if (status) return;
    Choose(FindNearestTarget());
}

void PlayerViewController::StageEnd() {
    // Unmarking must come before target is cleared, since Mark does nothing without a target.
    Mark(false);
    target = nullptr;
    hasTarget_ = false;
    inStage_ = false;
}

void PlayerViewController::LevelEnd(bool) {
    gameStatus = false;
}

void PlayerViewController::Update() {
    // A wall chosen again in the frame of its fall is gone now: choose among what is left, so
    // that the fight does not stall without a target until something else falls.
    if (inStage_ && hasTarget_ && !target) {
        // If nothing is left, Choose clears hasTarget_, so this search is not repeated every
        // frame.
        Choose(FindNearestTarget());
    }
    if (!gameStatus || !target) return;
    engine::Transform& t = GetTransform();
    const engine::Vec3 to = target->GetTransform().Position() - t.Position();
    // Directly above or below the target there is no horizontal direction to turn to, so the
    // rotation is kept.
    if (to.x * to.x + to.z * to.z < 1e-10f) return;
    // With x first, a target straight along +z gives 0 degrees and one along +x gives 90.
    const float heading = glm::degrees(std::atan2(to.x, to.z));
    const engine::Quat want = engine::EulerToQuat({0.0f, heading, 0.0f});
    // A frame of 0.02 s covers 0.04 of the remaining turn, so the turn slows as it closes in. The
    // clamp stops overshoot on frames longer than 0.5 s.
    t.SetRotation(engine::Nlerp(t.Rotation(), want, engine::Clamp01(kTurnRate * engine::Time::DeltaTime())));
}
