// WinUI: show with effects, hide into the next level.
#include "ui/WinUI.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameC.h"

namespace Vendrel::UI {

// Adds win behaviour around the base panel's show and hide: effects on the way in, a request for
// the next level on the way out.
void WinUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<WinUI, CanvasGroupUI>("WinUI")
        .Field("effects", &WinUI::effects)
        .Field("button", &WinUI::button);
}

void WinUI::Show() {
    CanvasGroupUI::Show();
    // Hide turned the button off, so each new show must restore it.
    if (button) button->interactable = true;
    for (auto& effect : effects) {
        if (effect) effect->Play();
    }
}

void WinUI::Hide() {
    CanvasGroupUI::Hide();
    if (button) button->interactable = false;
    if (GameC::Instance) GameC::Instance->NextLevel();
}

}  // namespace Vendrel::UI
