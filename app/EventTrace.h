// EventTrace: --trace. One JSON line per raise of the game's events (GameC's, LevelsController's
// and InputSystem's), written and flushed as it happens, so a run that is killed keeps what was
// written:  {"frame": 212, "event": "InputSystem.OnSwipe", "args": ["Left"]}
// Enumerators are written by name, numbers as numbers, a drag's movement as [x, y].
// It subscribes first, right after the main scene is built, so its lines come in raise order.
// A write that fails is reported once and ends the trace; the game runs on.
#pragma once

#include <string>

#include "engine/math/Space.h"
#include "engine/platform/LineFile.h"
#include "input/InputSystem.h"

class EventTrace {
public:
    EventTrace() = default;
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;

    // The trace's file, opened (see LineFile) and emptied by the caller once it is known to be
    // no other file of the run.
    engine::LineFile& File() { return file_; }
    bool IsOpen() const { return file_.IsOpen(); }
    // Subscribes to the events of the singletons that exist now. The trace must outlive them.
    void Attach();

private:
    void Write(const char* event, const std::string& args);

    void InitComplite() { Write("GameC.OnInitComplite", ""); }
    void LevelStart(int level) { Write("GameC.OnLevelStart", std::to_string(level)); }
    void LevelEnd(bool win) { Write("GameC.OnLevelEnd", win ? "true" : "false"); }
    void EnemiesGame(bool status) { Write("GameC.OnEnemiesGame", status ? "true" : "false"); }
    void StageStart() { Write("GameC.OnStageStart", ""); }
    void StageEnd() { Write("GameC.OnStageEnd", ""); }
    void TutorialStart(int level) { Write("GameC.OnTutorialStart", std::to_string(level)); }
    void PerfectKill() { Write("GameC.OnPerfectKill", ""); }
    void LevelRestart() { Write("GameC.OnLevelRestart", ""); }
    void LevelLoadingStart() { Write("LevelsController.OnLevelLoadingStart", ""); }
    void LevelLoaded() { Write("LevelsController.OnLevelLoaded", ""); }
    void Touch() { Write("InputSystem.OnTouch", ""); }
    void Release() { Write("InputSystem.OnRelease", ""); }
    void Swipe(InputSystem::SwipeDirection d);
    void Drag(engine::Vec2 movement);

    engine::LineFile file_;
    std::string line_;
};
