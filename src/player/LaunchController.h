// LaunchController: the character's casting. Casting is allowed only inside an encounter (the
// player controller opens the permission on entering a zone and closes it at the stage end;
// the level's end closes it for good). A swipe reported as left casts fire, right ice, up
// earth spikes beside the current target; each cast plays its animation, tints the hands in
// the element's colour for a second and starts a cooldown in which further swipes are ignored
// (not queued). A down swipe casts nothing but restarts both timers. Every cast that happens
// is told to CombatEvents::OnSpellCast.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/math/Space.h"
#include "input/InputSystem.h"

namespace engine {
class TypeRegistry;
class Animator;
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class PlayerViewController;

class LaunchController : public engine::Component {
public:
    using SwipeDirection = InputSystem::SwipeDirection;

    // Casting is allowed (read before every cast).
    bool canShoot = false;

    void SetShootAbility(bool status);

    void Start() override;
    void OnRemove() override;

    // Where the earth spikes rise for a target at `target` (its forward axis `forward`), cast by a
    // character standing at height `y` with up and right axes `up` and `right`.
    static engine::Vec3 SpikePosition(const engine::Vec3& target, const engine::Vec3& forward, bool titan,
                                      float y, const engine::Vec3& up, const engine::Vec3& right);
    // Where they rise for a wall at `wall` whose thin axis is `facing`: in front of the face that
    // looks toward the caster at `caster` (walls mostly face away from the path), centred on the
    // wall, at the caster's height less 1 as for an enemy, near enough that they reach the wall.
    static engine::Vec3 WallSpikePosition(const engine::Vec3& wall, const engine::Vec3& facing,
                                          const engine::Vec3& caster);
    // From a wall's middle to the spikes' middle. Their reach is 1.7 to every side and a wall is
    // 0.8 thick, so they take in 0.5 of its depth and stand 1.2 in front of its face.
    static constexpr float kWallSpikeDistance = 1.6f;

    bool CanCastNow() const { return canShoot && shootInterval; }
    float TimeBetweenProjectiles() const { return timeBetweenProjectiles; }
    // The cast that a swipe would make now; for tests and the bot.
    void Swipe(SwipeDirection direction) { OnSwipe(direction); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void LevelEnd(bool status);
    void OnSwipe(SwipeDirection swipeDirection);
    void SetHands(const std::shared_ptr<engine::Material>& material);
    engine::SceneObject& Spawn(const engine::ObjectTemplate& prefab, const engine::Vec3& at);
    engine::Routine FireCastDelay();
    engine::Routine ShootInterval();
    engine::Routine MaterialSwitchInterval();

    std::shared_ptr<const engine::ObjectTemplate> firePrefab;
    std::shared_ptr<const engine::ObjectTemplate> icePrefab;
    std::shared_ptr<const engine::ObjectTemplate> earthPrefab;
    std::shared_ptr<const engine::ObjectTemplate> earthCastVFX;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> handsSkinnedMeshRenderer;
    std::shared_ptr<engine::Material> defaultCastMaterial;
    std::shared_ptr<engine::Material> fireCastMaterial;
    std::shared_ptr<engine::Material> iceCastMaterial;
    std::shared_ptr<engine::Material> earthCastMaterial;
    float timeBetweenProjectiles = 0.5f;
    float timeBetweenMaterials = 1.0f;
    engine::Ref<engine::SceneObject> projectileCastOrigin;
    engine::Ref<engine::SceneObject> vfxCastOrigin;
    engine::Ref<PlayerViewController> playerViewController;
    bool shootInterval = true;
    engine::Ref<engine::Animator> myAnimator;
    bool subscribed_ = false;
};
