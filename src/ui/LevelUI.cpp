// LevelUI: the label's subscriptions and text.
#include "ui/LevelUI.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"
#include "game/GameC.h"

namespace Vendrel::UI {

// Keeps a level label current through two chained events: the game's start-up event leads to
// Init(), which subscribes SetLevel() to level starts. OnRemove() undoes both, the second only if
// Init() got that far.
void LevelUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<LevelUI>("LevelUI")
        .Field("levelText", &LevelUI::levelText)
        .Field("levelFormat", &LevelUI::levelFormat);
    engine::UiMethods::Register<LevelUI>("Restart", &LevelUI::Restart);
}

void LevelUI::OnCreate() {
    if (GameC::Instance)
        GameC::Instance->OnInitComplite.Add(this, &LevelUI::Init);
    else
        engine::Log::Warning("LevelUI: there is no GameC yet; the label will not follow the levels", this);
}

void LevelUI::OnRemove() {
    if (!GameC::Instance) return;
    GameC::Instance->OnInitComplite.Remove(this, &LevelUI::Init);
    if (subscribed_) GameC::Instance->OnLevelStart.Remove(this, &LevelUI::SetLevel);
}

void LevelUI::Init() {
    subscribed_ = true;
    GameC::Instance->OnLevelStart.Add(this, &LevelUI::SetLevel);
}

// Level numbers arrive counted from 0, so 0 reads "Level 1" with the default format.
void LevelUI::SetLevel(int levelNumber) {
    if (!levelText) return;
    // The label counts from 1; 64 bits keep the top of the stored range from wrapping.
    levelText->SetText(engine::Format(levelFormat, static_cast<long long>(levelNumber) + 1));
}

// Leaves the label alone; it is redrawn when the level start event calls SetLevel().
void LevelUI::Restart() {
    if (GameC::Instance) GameC::Instance->RestartLevel();
}

}  // namespace Vendrel::UI
