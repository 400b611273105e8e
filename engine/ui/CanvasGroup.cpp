// CanvasGroup: the link to its RectTransform and content checks.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Publishes the group on its object's RectTransform while the group is active.
void CanvasGroup::OnActivate() {
    RectTransform::Of(GetSceneObject()).group = this;
}

void CanvasGroup::OnDeactivate() {
    // On removal the RectTransform may already be gone, hence the null check. The link is cleared
    // only while it still names this group, so another one that has replaced it stays in place.
    if (auto* rt = GetSceneObject().Get<RectTransform>(); rt && rt->group == this) rt->group = nullptr;
}

void CanvasGroup::RegisterType(TypeRegistry& r) {
    r.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Validate([](const CanvasGroup& g, FieldErrors& e) {
            if (g.alpha < 0 || g.alpha > 1) e.Add("alpha", "must lie in [0, 1]");
        });
}

}  // namespace engine
