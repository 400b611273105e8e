// TutorialItem: the base hint and the registration of every hint type.
#include "tutorial/TutorialItem.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "util/Extensions.h"

namespace Vendrel::UI {

void TutorialItem::RegisterType(engine::TypeRegistry& r) {
    r.Component<TutorialItem>("TutorialItem");
}

void TutorialItem::Play() {
    Extensions::SetActive(GetSceneObject());
}

void TutorialItem::Finish() {
    StopAllRoutines();
}

}  // namespace Vendrel::UI
