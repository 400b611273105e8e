// WinUI: the win panel. Showing it makes its button clickable and plays the win effects; its
// button hides it (bound in the panel's template), which makes the button unclickable at once
// and asks the game for the next level, so a second press during the fade-out does nothing.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "ui/CanvasGroupUI.h"

namespace Vendrel::UI {

class WinUI : public CanvasGroupUI {
public:
    void Show() override;
    void Hide() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    engine::Ref<engine::Button> button;
};

}  // namespace Vendrel::UI
