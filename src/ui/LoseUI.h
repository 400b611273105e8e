// LoseUI: the lose panel. Its button hides it (bound in the panel's template), which makes the
// button unclickable at once and restarts the same level.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/CanvasGroupUI.h"

namespace Vendrel::UI {

class LoseUI : public CanvasGroupUI {
public:
    void Show() override;
    void Hide() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Ref<engine::Button> button;
};

}  // namespace Vendrel::UI
