// LoseUI: show, and hide into a restart.
#include "ui/LoseUI.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameC.h"

namespace Vendrel::UI {

void LoseUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<LoseUI, CanvasGroupUI>("LoseUI").Field("button", &LoseUI::button);
}

// Turns the button back on, since the previous Hide left it unclickable.
void LoseUI::Show() {
    CanvasGroupUI::Show();
    if (button) button->interactable = true;
}

// The button goes dead before the restart is asked for, so a second click during the fade cannot
// restart the level again.
void LoseUI::Hide() {
    CanvasGroupUI::Hide();
    if (button) button->interactable = false;
    if (GameC::Instance) GameC::Instance->RestartLevel();
}

}  // namespace Vendrel::UI
