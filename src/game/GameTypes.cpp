// GameTypes: the game's registration list, one line per type.
#include "game/GameTypes.h"

#include "combat/EarthSpikes.h"
#include "combat/ElementSettings.h"
#include "combat/EnemySettings.h"
#include "combat/FireBall.h"
#include "combat/ProjectileController.h"
#include "combat/RemoveAfter.h"
#include "enemies/CombatContentCheck.h"
#include "enemies/CurrentLevelController.h"
#include "enemies/EarthEnemy.h"
#include "enemies/EarthEnemyTitan.h"
#include "enemies/EncounterContentCheck.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/EnemyGroupHealthController.h"
#include "enemies/EnemyHealthController.h"
#include "enemies/FireEnemy.h"
#include "enemies/FireEnemyShoot.h"
#include "enemies/IceEnemy.h"
#include "enemies/IceEnemyShoot.h"
#include "enemies/TitanFireBall.h"
#include "enemies/TitanIceSpikes.h"
#include "enemies/TriggerZone.h"
#include "enemies/WallController.h"
#include "enemies/WallHealthController.h"
#include "engine/data/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/CustomLevelsProvider.h"
#include "game/GameC.h"
#include "game/LevelsController.h"
#include "game/PrefabLevelsProvider.h"
#include "game/SceneLevelsProvider.h"
#include "routines/ConnectivitySettings.h"
#include "input/CustomSwipe.h"
#include "input/InputSystem.h"
#include "input/ScreenPointerEvents.h"
#include "player/CameraConstantWidth.h"
#include "player/CameraParallax.h"
#include "player/FollowPosition.h"
#include "player/JumpTrigger.h"
#include "player/LaunchController.h"
#include "player/MovementController.h"
#include "player/PlayerController.h"
#include "player/PlayerPathFollow.h"
#include "player/PlayerViewController.h"
#include "player/ViewController.h"
#include "player/ViewPointRule.h"
#include "save/SaveLoadSystem.h"

// Fills the shared TypeRegistry with the engine's types first and the game's component types after
// them, and hooks in a few rules that are not component types. The classes do their own part in a
// static RegisterType, which gives the registry the name that scene content uses, as GameC does
// with "GameC"; this function only fixes which of them run and in what order. A flag local to the
// function keeps the list from running twice, so a later call returns at once.
void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations rather than after them, so a call made from inside one of them
    // would return at once instead of starting the list again.
    done = true;
    engine::RegisterEngineTypes();
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    GameC::RegisterType(r);
    SaveLoadSystem::RegisterType(r);
    LevelsController::RegisterType(r);
    // The three providers all implement ILevelProvider, and LevelsController takes the first one
    // on its own object. The content therefore picks the provider; the order of these lines has no
    // say in it.
    SceneLevelsProvider::RegisterType(r);
    PrefabLevelsProvider::RegisterType(r);
    CustomLevelsProvider::RegisterType(r);
    ConnectivitySettings::RegisterType(r);
    InputSystem::RegisterType(r);
    CustomSwipe::RegisterType(r);
    ScreenPointerEvents::RegisterType(r);
    PlayerController::RegisterType(r);
    PlayerPathFollow::RegisterType(r);
    MovementController::RegisterType(r);
    JumpTrigger::RegisterType(r);
    LaunchController::RegisterType(r);
    ViewController::RegisterType(r);
    CameraParallax::RegisterType(r);
    CameraConstantWidth::RegisterType(r);
    FollowPosition::RegisterType(r);
    // Takes no registry, unlike its neighbours: it adds a rule, not a type handed to r.
    RegisterViewPointRule();
    ElementSettings::RegisterType(r);
    EnemySettings::RegisterType(r);
    ProjectileController::RegisterType(r);
    FireBall::RegisterType(r);
    EarthSpikes::RegisterType(r);
    RemoveAfter::RegisterType(r);
    EnemyController::RegisterType(r);
    EnemyHealthController::RegisterType(r);
    FireEnemy::RegisterType(r);
    IceEnemy::RegisterType(r);
    EarthEnemy::RegisterType(r);
    EarthEnemyTitan::RegisterType(r);
    FireEnemyShoot::RegisterType(r);
    IceEnemyShoot::RegisterType(r);
    TitanFireBall::RegisterType(r);
    TitanIceSpikes::RegisterType(r);
    // Register, not RegisterType: no registry is passed here or to EncounterContentCheck below, so
    // neither is handed r as the component types are.
    CombatContentCheck::Register();
    WallController::RegisterType(r);
    WallHealthController::RegisterType(r);
    EnemyGroupController::RegisterType(r);
    EnemyGroupHealthController::RegisterType(r);
    TriggerZone::RegisterType(r);
    CurrentLevelController::RegisterType(r);
    PlayerViewController::RegisterType(r);
    EncounterContentCheck::Register();
}
