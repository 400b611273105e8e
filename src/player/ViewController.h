// ViewController: the camera rig. It turns the rig toward the level's view points one after the
// other (the first touch, each jump and each cleared zone ask for the next one) and drives the
// camera's animator: the walking sway, the prepare and land moves, and the two shakes. A level
// needs one view point for each such call; past the last one the camera stays where it is and the
// level is named once in a warning.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class SceneObject;
class TypeRegistry;
}  // namespace engine

class ViewController : public engine::Component {
public:
    static engine::Ref<ViewController> Instance;

    // Turns the rig to the next view point in `duration` seconds.
    void NextTarget(float duration);
    void Walk(bool isWalk);
    void Prepare();
    // The landing move after a jump, which also ends the shake and the walk sway.
    void Land();
    void Shake(bool isShake);
    void ShowGiant(bool isShow);

    // Index of the next view point.
    int CurrentTarget() const { return _currentTarget; }

    void OnCreate() override;
    void Start() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    std::vector<engine::Ref<engine::SceneObject>> _viewTargets;
    int _currentTarget = 0;
    engine::Ref<engine::Animator> _cameraAnimator;
    bool warnedPastEnd_ = false;
};
