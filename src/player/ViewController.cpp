// ViewController: view point turns and the camera animator's parameters.
#include "player/ViewController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "util/SingletonSlot.h"

// Steps a camera rig through a list of view points and passes movement states to its animator.
// NextTarget uses _currentTarget as a cursor that moves forward one entry per call until the list
// is used up. The animator methods are independent of that cursor and do nothing when no animator
// is set.
engine::Ref<ViewController> ViewController::Instance;

void ViewController::RegisterType(engine::TypeRegistry& r) {
    r.Component<ViewController>("ViewController")
        .Field("_viewTargets", &ViewController::_viewTargets)
        .Field("_cameraAnimator", &ViewController::_cameraAnimator);
}

void ViewController::OnCreate() {
    ClaimInstance(Instance, this);
}

void ViewController::Start() {
    // Start rewinds the cursor, so a NextTarget call made before it would not count.
    _currentTarget = 0;
}

void ViewController::NextTarget(float duration) {
    // Ends the turn still in progress, so two tweens do not drive the same transform. This happens
    // even when no view point is left.
    engine::Tween::Kill(GetTransform());
    // With three view points, calls one to three use entries 0 to 2 and the fourth ends here.
    if (_currentTarget >= static_cast<int>(_viewTargets.size())) {
        // A fault of the level data: keep the last view and say which level lacks one.
        if (!warnedPastEnd_) {
            warnedPastEnd_ = true;
            const engine::Scene* scene = GetSceneObject().GetScene();
            engine::Log::Warning(
                "ViewController: level " + (scene ? scene->Name() : std::string("?")) + " has " +
                    std::to_string(_viewTargets.size()) +
                    " view points but the camera was asked for another; it stays on its last "
                    "view (give the level one view point for the first touch, each jump trigger "
                    "and each zone)",
                this);
        }
        return;
    }
    engine::SceneObject* target = _viewTargets[static_cast<size_t>(_currentTarget)].Get();
    if (target)
        engine::Tween::LookAt(GetTransform(), target->GetTransform().Position(), duration, engine::kUp);
    // An empty entry starts no turn but still uses up its call, which keeps later view points
    // matched to their calls.
    ++_currentTarget;
}

void ViewController::Walk(bool isWalk) {
    if (auto* a = _cameraAnimator.Get()) a->SetBool("Walk", isWalk);
}

void ViewController::Prepare() {
    if (auto* a = _cameraAnimator.Get()) a->SetTrigger("Prepare");
}

void ViewController::Land() {
    if (auto* a = _cameraAnimator.Get()) a->SetTrigger("Land");
    // Both flags are bools that hold until changed, unlike the Land trigger, so they have to be
    // switched off here.
    Shake(false);
    Walk(false);
}

void ViewController::Shake(bool isShake) {
    if (auto* a = _cameraAnimator.Get()) a->SetBool("Shake", isShake);
}

void ViewController::ShowGiant(bool isShow) {
    if (auto* a = _cameraAnimator.Get()) a->SetBool("GiantShake", isShow);
}
