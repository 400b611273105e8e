// GameC: start-up, the level life cycle and the game's events.
#include "game/GameC.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "game/AnalyticsHelper.h"
#include "routines/CoroutineTemplate.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "util/SingletonSlot.h"

engine::Ref<GameC> GameC::Instance;

void GameC::RegisterType(engine::TypeRegistry& r) {
    r.Component<GameC>("GameC");
}

void GameC::OnCreate() {
    ClaimInstance(Instance, this);
}

void GameC::Start() {
    engine::Time::SetTargetFrameRate(60);
    OnInitComplite.Add(&AnalyticsHelper::Init);
    // Every component of the main scene has had its first frame before the start-up step.
    CoroutineTemplate::DoAfterNextFrameCoroutine(this, [this] { StartUpStep(); });
}

void GameC::StartUpStep() {
    OnInitComplite.Raise();
    LoadLevel();
}

void GameC::LoadLevel() {
    int level = SLS::Data().Game.Level.Value();
    levelEnded_ = false;
    advancedAtWin_ = false;
    AnalyticsHelper::StartLevel();
    OnLevelStart.Raise(level);
}

void GameC::UnloadLevel(bool nextLvl) {
    if (!nextLvl) return;
    auto& level = SLS::Data().Game.Level;
    // The stored level is 32-bit: at the top of the range it stays where it is.
    if (level.Value() == std::numeric_limits<int>::max()) {
        engine::Log::Warning("GameC: the level number " + std::to_string(level.Value()) +
                                 " is the highest there is; the level is played again",
                             this);
        return;
    }
    level.SetValue(level.Value() + 1);
}

void GameC::LevelEnd(bool playerWin) {
    if (levelEnded_) {
        engine::Log::Info(std::string("GameC: the level has already been ") +
                              (advancedAtWin_ ? "won" : "lost") + "; a later " +
                              (playerWin ? "win" : "loss") + " is not counted",
                          this);
        return;
    }
    levelEnded_ = true;
    if (playerWin)
        AnalyticsHelper::CompleteLevel();
    else
        AnalyticsHelper::FailLevel();
    OnLevelEnd.Raise(playerWin);
    if (!playerWin) return;
    // The listeners above saw the won level's number; the record now holds the next one, as the
    // analytics counter already does.
    UnloadLevel(true);
    advancedAtWin_ = true;
    // Written now, past the save window, so that a game closed on the win panel keeps it.
    if (SaveLoadSystem* store = SaveLoadSystem::Instance.Get()) store->SaveData();
}

void GameC::NextLevel() {
    if (!advancedAtWin_) UnloadLevel(true);
    LoadLevel();
}

void GameC::RestartLevel() {
    LoadLevel();
    OnLevelRestart.Raise();
}

void GameC::EnemiesGame(bool status) {
    OnEnemiesGame.Raise(status);
}
void GameC::StageStart() {
    OnStageStart.Raise();
}
void GameC::StageEnd() {
    OnStageEnd.Raise();
}
void GameC::TutorialStart(int level) {
    OnTutorialStart.Raise(level);
}
void GameC::PerfectKill() {
    OnPerfectKill.Raise();
}
