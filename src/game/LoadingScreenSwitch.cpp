// LoadingScreenSwitch: follows the level controller's loading events.
#include "game/LoadingScreenSwitch.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/LevelsController.h"

// Shows and hides one scene object in step with LevelsController's two loading events. Start
// subscribes and OnRemove unsubscribes; an unset or vanished screen object is skipped.
void LoadingScreenSwitch::RegisterType(engine::TypeRegistry& r) {
    r.Component<LoadingScreenSwitch>("LoadingScreenSwitch").Field("screen", &LoadingScreenSwitch::screen);
}

void LoadingScreenSwitch::Start() {
    LevelsController* levels = LevelsController::Instance.Get();
    if (!levels) {
        engine::Log::Warning("LoadingScreenSwitch: no level controller; the loading screen stays hidden",
                             this);
        return;
    }
    // Remembers the controller that was subscribed to, so that OnRemove detaches from that same
    // one without looking at Instance again. It stays empty when Start found none, and OnRemove
    // then does nothing.
    levels_.Reset(levels);
    levels->OnLevelLoadingStart.Add(this, &LoadingScreenSwitch::Show);
    levels->OnLevelLoaded.Add(this, &LoadingScreenSwitch::Hide);
}

void LoadingScreenSwitch::OnRemove() {
    if (LevelsController* levels = levels_.Get()) {
        levels->OnLevelLoadingStart.Remove(this, &LoadingScreenSwitch::Show);
        levels->OnLevelLoaded.Remove(this, &LoadingScreenSwitch::Hide);
    }
}

void LoadingScreenSwitch::Show() {
    if (engine::SceneObject* s = screen.Get()) s->SetActive(true);
}

void LoadingScreenSwitch::Hide() {
    if (engine::SceneObject* s = screen.Get()) s->SetActive(false);
}
