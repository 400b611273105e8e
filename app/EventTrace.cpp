// EventTrace: the game's events as JSON lines.
#include "app/EventTrace.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/GameC.h"
#include "game/LevelsController.h"

// Writes one JSON line for each event it hears. Attach hooks the handlers to the singletons, and
// each handler passes Write the event's name and its arguments already rendered as JSON. A
// singleton that does not exist yet is passed over silently, and its events are then absent from
// the trace.
void EventTrace::Attach() {
    if (GameC* g = GameC::Instance.Get()) {
        g->OnInitComplite.Add(this, &EventTrace::InitComplite);
        g->OnLevelStart.Add(this, &EventTrace::LevelStart);
        g->OnLevelEnd.Add(this, &EventTrace::LevelEnd);
        g->OnEnemiesGame.Add(this, &EventTrace::EnemiesGame);
        g->OnStageStart.Add(this, &EventTrace::StageStart);
        g->OnStageEnd.Add(this, &EventTrace::StageEnd);
        g->OnTutorialStart.Add(this, &EventTrace::TutorialStart);
        g->OnPerfectKill.Add(this, &EventTrace::PerfectKill);
        g->OnLevelRestart.Add(this, &EventTrace::LevelRestart);
    }
    if (LevelsController* l = LevelsController::Instance.Get()) {
        l->OnLevelLoadingStart.Add(this, &EventTrace::LevelLoadingStart);
        l->OnLevelLoaded.Add(this, &EventTrace::LevelLoaded);
    }
    if (InputSystem* i = InputSystem::Instance.Get()) {
        i->OnTouch.Add(this, &EventTrace::Touch);
        i->OnRelease.Add(this, &EventTrace::Release);
        i->OnSwipe.Add(this, &EventTrace::Swipe);
        i->OnDragAction.Add(this, &EventTrace::Drag);
    }
}

void EventTrace::Swipe(InputSystem::SwipeDirection d) {
    // Write pastes the arguments in unquoted, so a string has to bring its own quotes.
    Write("InputSystem.OnSwipe", std::string("\"") + InputSystem::SwipeName(d) + "\"");
}

void EventTrace::Drag(engine::Vec2 m) {
    // The movement is one argument that is itself an array: 12.5 and -3 give "args": [[12.5,
    // -3.0]].
    Write("InputSystem.OnDragAction",
          "[" + nlohmann::json(m.x).dump() + ", " + nlohmann::json(m.y).dump() + "]");
}

void EventTrace::Write(const char* event, const std::string& args) {
    if (!file_.IsOpen()) return;
    // The line is built in a member so that its buffer is reused from event to event.
    line_ = "{\"frame\": ";
    line_ += std::to_string(engine::Time::FrameCount());
    line_ += ", \"event\": \"";
    line_ += event;
    line_ += "\", \"args\": [";
    line_ += args;
    line_ += "]}";
    file_.WriteLine(line_);
}
