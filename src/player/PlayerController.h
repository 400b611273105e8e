// PlayerController: the character's top-level behaviour. The first touch starts the walk (camera
// to its first view point, speed up to walking in 1 s); entering a "Trigger Zone" volume stops it
// and opens casting; the stage end closes casting and resumes the walk a frame later unless the
// level has ended; the level end stops it, and a loss makes the character fall over. It is also
// the character's hit box: every contact with an "Enemy Projectile" loses the level.
// Enemies, titan projectiles and zones find the player as the object that carries this component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

class LaunchController;
class PlayerPathFollow;

class PlayerController : public engine::Component {
public:
    void Start() override;
    void OnRemove() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void StartGame();
    void StageStart();
    void StageEnd();
    engine::Routine StageEndC();
    void LevelEnd(bool status);
    void SetMoveAbility(bool status);
    void SetWalk(bool walk);
    void Unsubscribe();
    void HitByEnemyProjectile();

    engine::Ref<LaunchController> launchController;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<PlayerPathFollow> playerPathFollow;
    bool levelEnd = false;

    bool started_ = false;  // subscribed at the first frame
};
