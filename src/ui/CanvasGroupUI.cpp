// CanvasGroupUI: the fades of a panel's canvas group.
#include "ui/CanvasGroupUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"
#include "routines/CoroutineTemplate.h"
#include "util/Extensions.h"

namespace Vendrel::UI {

// Runs a panel's show and hide as alpha fades over one shared canvas group, which OnCreate() looks
// up on the panel's own object. Show() and Hide() each stop the running routines before starting
// their own fade, so two fades do not pull at the same alpha.
void CanvasGroupUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<CanvasGroupUI>("CanvasGroupUI")
        .Field("fadeTime", &CanvasGroupUI::fadeTime)
        .Validate([](const CanvasGroupUI& c, engine::FieldErrors& e) {
            // Written as a negated >= so that NaN, which fails every comparison, is rejected
            // together with negative times.
            if (!(c.fadeTime >= 0.0f)) e.Add("fadeTime", "must not be negative");
        });
    engine::UiMethods::Register<CanvasGroupUI>("Show", &CanvasGroupUI::Show);
    engine::UiMethods::Register<CanvasGroupUI>("Hide", &CanvasGroupUI::Hide);
}

void CanvasGroupUI::OnCreate() {
    canvasGroup = Get<engine::CanvasGroup>();
    if (!canvasGroup) engine::Log::Warning("CanvasGroupUI: the panel has no CanvasGroup on its object", this);
}

void CanvasGroupUI::Show() {
    Extensions::SetActive(GetSceneObject());
    StopAllRoutines();
    // Without a canvas group the panel simply appears, as it is already active by now.
    if (!canvasGroup) return;
    engine::CanvasGroup* group = canvasGroup.Get();
    CoroutineTemplate::LerpCoroutine(this, fadeTime, group->alpha, 1.0f,
                                     [group](float a) { group->alpha = a; });
}

void CanvasGroupUI::Hide() {
    StopAllRoutines();
    if (!canvasGroup) {
        Extensions::SetInactive(GetSceneObject());
        return;
    }
    engine::CanvasGroup* group = canvasGroup.Get();
    // The whole fadeTime is used whatever the starting alpha: from 0.5 the fade covers half the
    // way in the same time.
    CoroutineTemplate::LerpCoroutine(
        this, fadeTime, group->alpha, 0.0f, [group](float a) { group->alpha = a; },
        [this] { Extensions::SetInactive(GetSceneObject()); });
}

}  // namespace Vendrel::UI
