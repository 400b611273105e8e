// LaunchController: the casting permission, the casts of the three elements, the cooldown and
// the hands' tint.
#include "player/LaunchController.h"

#include "combat/CastTarget.h"
#include "combat/CombatEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameC.h"
#include "player/PlayerViewController.h"

// Turns swipe events into spells while two gates are both open: canShoot, set from outside and
// cleared at the level's end, and shootInterval, which an accepted swipe closes and a timed
// routine reopens. OnSwipe chooses the spell, tints the hands, triggers the animation and
// announces the element, then replaces the running timers with new ones. Prefabs, materials and
// the animator are optional and skipped when absent; a missing cast origin falls back to the
// character's own position.
void LaunchController::RegisterType(engine::TypeRegistry& r) {
    r.Component<LaunchController>("LaunchController")
        .Field("firePrefab", &LaunchController::firePrefab)
        .Field("icePrefab", &LaunchController::icePrefab)
        .Field("earthPrefab", &LaunchController::earthPrefab)
        .Field("earthCastVFX", &LaunchController::earthCastVFX)
        .Field("handsSkinnedMeshRenderer", &LaunchController::handsSkinnedMeshRenderer)
        .Field("defaultCastMaterial", &LaunchController::defaultCastMaterial)
        .Field("fireCastMaterial", &LaunchController::fireCastMaterial)
        .Field("iceCastMaterial", &LaunchController::iceCastMaterial)
        .Field("earthCastMaterial", &LaunchController::earthCastMaterial)
        .Field("timeBetweenProjectiles", &LaunchController::timeBetweenProjectiles)
        .Field("projectileCastOrigin", &LaunchController::projectileCastOrigin)
        .Field("vfxCastOrigin", &LaunchController::vfxCastOrigin)
        .Validate([](const LaunchController& l, engine::FieldErrors& e) {
            if (l.timeBetweenProjectiles < 0.0f || l.timeBetweenProjectiles > 10.0f)
                e.Add("timeBetweenProjectiles", "the cooldown must be between 0 and 10 seconds");
        });
}

void LaunchController::SetShootAbility(bool status) {
    canShoot = status;
}

void LaunchController::Start() {
    // Keeps a second Start from adding the same handlers again; the flag also tells OnRemove
    // whether there is anything to undo.
    if (!subscribed_) {
        if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Add(this, &LaunchController::LevelEnd);
        if (InputSystem* input = InputSystem::Instance.Get())
            input->OnSwipe.Add(this, &LaunchController::OnSwipe);
        subscribed_ = true;
    }
    playerViewController = Get<PlayerViewController>();
    myAnimator = Get<engine::Animator>();
}

void LaunchController::OnRemove() {
    if (!subscribed_) return;
    if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Remove(this, &LaunchController::LevelEnd);
    if (InputSystem* input = InputSystem::Instance.Get())
        input->OnSwipe.Remove(this, &LaunchController::OnSwipe);
    subscribed_ = false;
}

// Runs for a win and a loss alike, so the argument is ignored.
void LaunchController::LevelEnd(bool) {
    canShoot = false;
}

// The height comes from the caster; the target's own y is unused. With t (0, 3, 20), f (0, 0, -1),
// y 1, up +y and right +x, an ordinary target gives (-0.7, 0, 18) and a titan (0.8, 0, 13). The
// ordinary shift of 0.7 is along world x, the titan's 0.8 along the caster's right.
engine::Vec3 LaunchController::SpikePosition(const engine::Vec3& t, const engine::Vec3& f, bool titan,
                                             float y, const engine::Vec3& up, const engine::Vec3& right) {
    if (titan) return engine::Vec3(t.x, y, t.z) + 7.0f * f - up + 0.8f * right;
    return {t.x + 2.0f * f.x - 0.7f, y + 2.0f * f.y - 1.0f, t.z + 2.0f * f.z};
}

// For a wall at (0, 2, 30) facing (0, 0, 1) and a caster at (0, 1, 0), the facing points away from
// the caster and is flipped, giving (0, 0, 28.4).
engine::Vec3 LaunchController::WallSpikePosition(const engine::Vec3& wall, const engine::Vec3& facing,
                                                 const engine::Vec3& caster) {
    engine::Vec3 toward(facing.x, 0.0f, facing.z);
    const engine::Vec3 toCaster(caster.x - wall.x, 0.0f, caster.z - wall.z);
    // A wall whose thin axis points up or down: the spikes rise on the line to the caster (or,
    // with the caster on the wall's middle, ahead of it).
    if (glm::dot(toward, toward) < 1e-8f) toward = toCaster;
    // A zero vector can't be normalized, so a fixed direction stands in when both others vanish.
    if (glm::dot(toward, toward) < 1e-8f) toward = engine::kForward;
    if (glm::dot(toward, toCaster) < 0.0f) toward = -toward;
    return engine::Vec3(wall.x, caster.y - 1.0f, wall.z) + kWallSpikeDistance * glm::normalize(toward);
}

// The new object takes the caster's rotation, not the target's, and is moved into the caster's
// scene whatever scene Instantiate put it in.
engine::SceneObject& LaunchController::Spawn(const engine::ObjectTemplate& prefab, const engine::Vec3& at) {
    engine::SceneObject& o = engine::Instantiate(prefab, at, GetTransform().Rotation());
    if (engine::Scene* scene = GetSceneObject().GetScene())
        engine::World::Current()->MoveObjectToScene(o, *scene);
    return o;
}

void LaunchController::SetHands(const std::shared_ptr<engine::Material>& material) {
    if (!material) return;
    for (auto& hand : handsSkinnedMeshRenderer) {
        if (hand) hand->SetMaterial(material);
    }
}

void LaunchController::OnSwipe(SwipeDirection swipeDirection) {
    // A refused swipe leaves the running timers alone and raises no event.
    if (!canShoot || !shootInterval) return;
    const engine::Transform& self = GetTransform();
    const engine::Vec3 castFrom =
        projectileCastOrigin ? projectileCastOrigin->GetTransform().Position() : self.Position();
    switch (swipeDirection) {
        case SwipeDirection::Up: {
            engine::Transform* target = playerViewController ? playerViewController->GetTarget() : nullptr;
            // Without a target no spikes appear, yet the tint, animation, event and cooldown below
            // still happen.
            if (target) {
                // A target without a CastTarget counts as an ordinary enemy, and the wall
                // placement takes precedence over the titan one.
                const CastTarget* aimed = target->GetSceneObject().Get<CastTarget>();
                const bool wall = aimed && aimed->TargetShape() == CastTarget::Shape::wall;
                const bool titan = aimed && aimed->IsTitan();
                const engine::Vec3 at =
                    wall ? WallSpikePosition(target->Position(), target->Forward(), self.Position())
                         : SpikePosition(target->Position(), target->Forward(), titan, self.Position().y,
                                         self.Up(), self.Right());
                if (earthPrefab) Spawn(*earthPrefab, at);
                if (earthCastVFX)
                    Spawn(*earthCastVFX,
                          vfxCastOrigin ? vfxCastOrigin->GetTransform().Position() : self.Position());
            }
            SetHands(earthCastMaterial);
            if (myAnimator) myAnimator->SetTrigger("Up Cast");
            CombatEvents::OnSpellCast.Raise(ElementSettings::Element::earth);
            break;
        }
        case SwipeDirection::Right:
            if (icePrefab) Spawn(*icePrefab, castFrom);
            SetHands(iceCastMaterial);
            if (myAnimator) myAnimator->SetTrigger("Right Cast");
            CombatEvents::OnSpellCast.Raise(ElementSettings::Element::ice);
            break;
        case SwipeDirection::Left:
            SetHands(fireCastMaterial);
            if (myAnimator) myAnimator->SetTrigger("Left Cast");
            StartRoutine(FireCastDelay());
            CombatEvents::OnSpellCast.Raise(ElementSettings::Element::fire);
            break;
        case SwipeDirection::Down:
            break;
    }
    shootInterval = false;
    // Must come before the two starts below: after them it would cancel the new cooldown, and
    // shootInterval would stay false. It also drops the previous cast's tint reset: with the 0.5 s
    // and 1 s defaults, casts at 0 and 0.6 keep the second tint until 1.6 instead of losing it at
    // 1.0.
    StopAllRoutines();
    StartRoutine(MaterialSwitchInterval());
    StartRoutine(ShootInterval());
}

engine::Routine LaunchController::FireCastDelay() {
    const engine::Transform& self = GetTransform();
    if (firePrefab)
        Spawn(*firePrefab,
              projectileCastOrigin ? projectileCastOrigin->GetTransform().Position() : self.Position());
    co_await engine::WaitSeconds(0.0);
}

engine::Routine LaunchController::ShootInterval() {
    co_await engine::WaitSeconds(timeBetweenProjectiles);
    shootInterval = true;
}

engine::Routine LaunchController::MaterialSwitchInterval() {
    co_await engine::WaitSeconds(timeBetweenMaterials);
    SetHands(defaultCastMaterial);
}
