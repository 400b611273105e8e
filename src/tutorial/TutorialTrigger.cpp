// TutorialTrigger: zone entries to GameC.
#include "tutorial/TutorialTrigger.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"
#include "save/SLS.h"

namespace Vendrel::UI {

void TutorialTrigger::RegisterType(engine::TypeRegistry& r) {
    r.Component<TutorialTrigger>("TutorialTrigger");
}

void TutorialTrigger::OnOverlapBegin(engine::Collider& other) {
    // Overlaps with any other tag are ignored.
    if (other.CompareTag("Trigger Zone")) TutorialStart();
}

void TutorialTrigger::TutorialStart() {
    // The level is read at the moment of entry, so the number is the one saved then. Without a
    // GameC the entry has no effect.
    if (GameC* game = GameC::Instance.Get()) game->TutorialStart(SLS::Data().Game.Level.Value());
}

}  // namespace Vendrel::UI
