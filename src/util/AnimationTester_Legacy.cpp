// AnimationTester_Legacy: restarts the default animation.
#include "util/AnimationTester_Legacy.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"

// Restarts an animator from the beginning of the graph it already has. Awake and Play both go
// through Init, which fills an empty reference from the component's own object.
void AnimationTester_Legacy::RegisterType(engine::TypeRegistry& r) {
    r.Component<AnimationTester_Legacy>("AnimationTester_Legacy")
        .Field("anim", &AnimationTester_Legacy::anim);
    engine::UiMethods::Register<AnimationTester_Legacy>("Init", &AnimationTester_Legacy::Init);
    engine::UiMethods::Register<AnimationTester_Legacy>("Play", &AnimationTester_Legacy::Play);
}

void AnimationTester_Legacy::OnCreate() {
    Init();
}

void AnimationTester_Legacy::Init() {
    if (!anim) anim.Reset(Get<engine::Animator>());
}

void AnimationTester_Legacy::Play() {
    Init();
    engine::Animator* a = anim.Get();
    // The animator is tested first, because the graph is read through it.
    if (!a || !a->graph) {
        engine::Log::Warning("AnimationTester_Legacy: no animation to play", &GetSceneObject());
        return;
    }
    // Setting the same graph again is what causes the restart; no other graph is involved.
    a->SetGraph(a->graph);
}
