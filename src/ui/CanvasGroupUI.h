// CanvasGroupUI: a panel that fades itself in and out through the alpha of the canvas group on
// its own object. Show() activates the panel and fades to 1; Hide() fades to 0 and then
// deactivates it. Either one continues from the alpha reached, so a show interrupted by a hide
// (or the reverse) never jumps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class CanvasGroupUI : public engine::Component {
public:
    void OnCreate() override;

    virtual void Show();
    virtual void Hide();

    float Alpha() const { return canvasGroup ? canvasGroup->alpha : 0.0f; }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    float fadeTime = 0.2f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Vendrel::UI
