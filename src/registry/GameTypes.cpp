// GameTypes: the game's registration list, one line per type.
#include "registry/GameTypes.h"

#include "audio/GameSounds.h"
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
#include "enemies/WinnableLevelCheck.h"
#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/CustomLevelsProvider.h"
#include "game/GameC.h"
#include "game/LevelsController.h"
#include "game/LoadingScreen.h"
#include "game/LoadingScreenSwitch.h"
#include "game/MiniSceneHelper.h"
#include "game/MiniScenePlayer.h"
#include "game/PrefabLevelsProvider.h"
#include "game/QAConsole.h"
#include "game/SceneLevelsProvider.h"
#include "input/CustomSwipe.h"
#include "input/InputSystem.h"
#include "player/CameraConstantWidth.h"
#include "player/CameraParallax.h"
#include "player/FollowPosition.h"
#include "player/JumpTrigger.h"
#include "player/LaunchController.h"
#include "player/MovementController.h"
#include "player/PathContentCheck.h"
#include "player/PlayerController.h"
#include "player/PlayerPathFollow.h"
#include "player/PlayerViewController.h"
#include "player/ViewController.h"
#include "player/ViewPointRule.h"
#include "routines/ConnectivitySettings.h"
#include "save/SaveLoadSystem.h"
#include "tutorial/ElementScheme.h"
#include "tutorial/TutorialContentRules.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialElementsShow.h"
#include "tutorial/TutorialItem.h"
#include "tutorial/TutorialTrigger.h"
#include "tutorial/Tutorial_HoldToMove.h"
#include "tutorial/Tutorial_Swipe.h"
#include "tutorial/Tutorial_TapToPlay.h"
#include "tutorial/Tutorial_TypeText.h"
#include "ui/BaseForm.h"
#include "ui/CanvasGroupUI.h"
#include "ui/CoinMove.h"
#include "ui/CoinsForm.h"
#include "ui/EndLevelAfter.h"
#include "ui/LevelUI.h"
#include "ui/LoseUI.h"
#include "ui/MenuContentCheck.h"
#include "ui/MenuUI.h"
#include "ui/ProgressBar.h"
#include "ui/SettingsUI.h"
#include "ui/StageDemoForm.h"
#include "ui/StageProgress.h"
#include "ui/StarsUI.h"
#include "ui/StartForm.h"
#include "ui/WinUI.h"
#include "util/AnimationTester_Animator.h"
#include "util/AnimationTester_Legacy.h"
#include "util/AutoDestroy.h"
#include "util/FPSCounter.h"
#include "util/ObjectRotateControl.h"
#include "util/Spliter.h"

// Registers the game's types and content checks in one pass, at most once per process. The
// engine's own types go first, then a single TypeRegistry reference is handed to each RegisterType
// in turn, while the content checks are registered through calls without arguments. A new
// component or asset kind that content files should use needs its header included above and a line
// in this list.
void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work begins, so a call made from within the registration would return at once
    // instead of starting over. The flag is a plain bool without a lock, so first calls must not
    // overlap on different threads.
    done = true;
    engine::RegisterEngineTypes();
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // A RegisterType call ties a type to the name used for it in content and may add fields and a
    // validator. PlayerPathFollow, for example, registers four fields and a check on speed, while
    // PlayerViewController registers its name alone.
    GameC::RegisterType(r);
    GameSounds::RegisterType(r);
    SaveLoadSystem::RegisterType(r);
    LevelsController::RegisterType(r);
    SceneLevelsProvider::RegisterType(r);
    PrefabLevelsProvider::RegisterType(r);
    CustomLevelsProvider::RegisterType(r);
    // An asset rather than a component: it holds settings and is not attached to an object, yet it
    // is registered through the same kind of call.
    ConnectivitySettings::RegisterType(r);
    InputSystem::RegisterType(r);
    CustomSwipe::RegisterType(r);
    // The player and camera types start here, but PlayerViewController is registered near the end
    // of the list, so look there too before adding a player type.
    PlayerController::RegisterType(r);
    PlayerPathFollow::RegisterType(r);
    MovementController::RegisterType(r);
    JumpTrigger::RegisterType(r);
    LaunchController::RegisterType(r);
    ViewController::RegisterType(r);
    CameraParallax::RegisterType(r);
    CameraConstantWidth::RegisterType(r);
    FollowPosition::RegisterType(r);
    // This adds a rule about whole levels, not a type. A level with two jump triggers and three
    // zones needs 1 + 2 + 3 = 6 view points, the first being for the opening touch. That is the
    // number of turns ViewController::NextTarget can be asked for.
    RegisterViewPointRule();
    PathContentCheck::Register();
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
    // Stands after the projectile and single-enemy types; the walls, enemy groups and zones follow
    // further down, with checks of their own.
    CombatContentCheck::Register();
    LoadingScreen::RegisterType(r);
    LoadingScreenSwitch::RegisterType(r);
    MiniSceneHelper::RegisterType(r);
    MiniScenePlayer::RegisterType(r);
    QAConsole::RegisterType(r);
    FPSCounter::RegisterType(r);
    AutoDestroy::RegisterType(r);
    ObjectRotateControl::RegisterType(r);
    Spliter::RegisterType(r);
    AnimationTester_Animator::RegisterType(r);
    AnimationTester_Legacy::RegisterType(r);
    // The Vendrel::UI prefix is written out because this file has no using directive.
    // ElementScheme and TutorialElementsShow, a few lines below, are global and take none.
    Vendrel::UI::TutorialItem::RegisterType(r);
    Vendrel::UI::Tutorial_HoldToMove::RegisterType(r);
    Vendrel::UI::Tutorial_Swipe::RegisterType(r);
    Vendrel::UI::Tutorial_TapToPlay::RegisterType(r);
    Vendrel::UI::Tutorial_TypeText::RegisterType(r);
    Vendrel::UI::TutorialController::RegisterType(r);
    Vendrel::UI::TutorialTrigger::RegisterType(r);
    ElementScheme::RegisterType(r);
    TutorialElementsShow::RegisterType(r);
    RegisterTutorialContentRules();
    Vendrel::UI::CanvasGroupUI::RegisterType(r);
    Vendrel::UI::WinUI::RegisterType(r);
    Vendrel::UI::LoseUI::RegisterType(r);
    Vendrel::UI::MenuUI::RegisterType(r);
    Vendrel::UI::SettingsUI::RegisterType(r);
    Vendrel::UI::LevelUI::RegisterType(r);
    // BaseForm is global although its neighbours are in Vendrel::UI, as are the types from
    // StageProgress to EndLevelAfter. A line copied from a neighbour may therefore need its prefix
    // changed.
    BaseForm::RegisterType(r);
    Vendrel::UI::ProgressBar::RegisterType(r);
    Vendrel::UI::StarsUI::RegisterType(r);
    StageProgress::RegisterType(r);
    StageDemoForm::RegisterType(r);
    StartForm::RegisterType(r);
    CoinsForm::RegisterType(r);
    CoinMove::RegisterType(r);
    EndLevelAfter::RegisterType(r);
    MenuContentCheck::Register();
    WallController::RegisterType(r);
    WallHealthController::RegisterType(r);
    EnemyGroupController::RegisterType(r);
    EnemyGroupHealthController::RegisterType(r);
    TriggerZone::RegisterType(r);
    CurrentLevelController::RegisterType(r);
    // Its fields are all runtime state, filled from the scene at each stage start, so content can
    // place the component but has nothing to set on it.
    PlayerViewController::RegisterType(r);
    EncounterContentCheck::Register();
    // The closing checks concern encounters and winnable levels, and they come after the wall,
    // group, zone and level controller types just above.
    WinnableLevelCheck::Register();
}
