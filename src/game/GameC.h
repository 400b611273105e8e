// GameC: the hub of the game's flow. It starts the game one frame after its own first frame,
// starts, ends, advances and restarts levels, and raises the game's events, to which nearly
// every other part of the game subscribes. The level number lives in the saved record.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class GameC : public engine::Component {
public:
    static engine::Ref<GameC> Instance;

    engine::Event<> OnInitComplite;
    engine::Event<int> OnLevelStart;
    engine::Event<bool> OnLevelEnd;
    engine::Event<bool> OnEnemiesGame;
    engine::Event<> OnStageEnd;
    engine::Event<int> OnTutorialStart;
    engine::Event<> OnStageStart;
    engine::Event<> OnPerfectKill;
    engine::Event<> OnLevelRestart;

    void OnCreate() override;
    void Start() override;

    // Starts the level whose number is the saved record's Level.
    void LoadLevel();
    // Decides the level's result: the first call of a level counts; a later one (a loss reported
    // after the win, a second attacker) is logged and raises nothing. A win stores the next level
    // at once, so that closing the game on the win panel keeps the progress.
    void LevelEnd(bool playerWin);
    void NextLevel();
    void RestartLevel();
    void EnemiesGame(bool status);
    void StageStart();
    void StageEnd();
    void TutorialStart(int level);
    void PerfectKill();

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void UnloadLevel(bool nextLvl);
    void StartUpStep();

    bool levelEnded_ = false;     // the current level has its result
    bool advancedAtWin_ = false;  // ... and it was a win whose next level is already stored
};
