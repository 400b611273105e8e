// JumpTrigger: the stop, prepare and dash of a jump.
#include "player/JumpTrigger.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "player/MovementController.h"
#include "player/ViewController.h"

// Runs a timed jump sequence when a collider tagged Player enters, driving the camera and the
// movement through their singletons. If either is absent, its share is skipped.
void JumpTrigger::RegisterType(engine::TypeRegistry& r) {
    r.Component<JumpTrigger>("JumpTrigger");
}

void JumpTrigger::OnOverlapBegin(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    StartRoutine(Jump());
    // Only the collider goes; the component has to stay, since the routine was started on it.
    if (auto* own = Get<engine::Collider>()) engine::Destroy(own);
}

engine::Routine JumpTrigger::Jump() {
    ViewController* view = ViewController::Instance.Get();
    if (view) view->Walk(false);
    if (MovementController* movement = MovementController::Instance.Get()) movement->Stop(0.2f);
    if (view) {
        view->Prepare();
        view->NextTarget(0.6f);
    }
    co_await engine::WaitSeconds(0.4);
    // Looked up again, as the controller may have gone during the wait. The 0.6 s camera turn has
    // about 0.2 s left at this point.
    if (MovementController* movement = MovementController::Instance.Get()) movement->Jump(0.3f);
    co_await engine::WaitSeconds(0.3);
}
