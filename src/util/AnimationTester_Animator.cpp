// AnimationTester_Animator: finds its animator and fires the trigger.
#include "util/AnimationTester_Animator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"

// Fires one named trigger on an animator, for trying out animations by hand. Init finds the
// animator, and both Awake and Play go through it; the two names registered here let interface
// elements call Init and Play.
void AnimationTester_Animator::RegisterType(engine::TypeRegistry& r) {
    r.Component<AnimationTester_Animator>("AnimationTester_Animator")
        .Field("animator", &AnimationTester_Animator::animator)
        .Field("trigger", &AnimationTester_Animator::trigger);
    engine::UiMethods::Register<AnimationTester_Animator>("Init", &AnimationTester_Animator::Init);
    engine::UiMethods::Register<AnimationTester_Animator>("Play", &AnimationTester_Animator::Play);
}

void AnimationTester_Animator::OnCreate() {
    Init();
}

void AnimationTester_Animator::Init() {
    if (!animator) animator.Reset(Get<engine::Animator>());
}

void AnimationTester_Animator::Play() {
    // Looks again, so an animator added after Awake is still found.
    Init();
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(trigger);
    } else {
        engine::Log::Warning("AnimationTester_Animator: no animator to play", &GetSceneObject());
    }
}
