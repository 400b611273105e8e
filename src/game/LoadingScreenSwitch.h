// LoadingScreenSwitch: shows the loading screen while a level loads: `screen` is shown when the
// level controller starts loading a level and hidden once the level is loaded. It sits above
// the menu's black cover (its canvas sorts later).
//   { "type": "LoadingScreenSwitch", "screen": "Loading" }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class LevelsController;

class LoadingScreenSwitch : public engine::Component {
public:
    void Start() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Show();
    void Hide();

    engine::Ref<engine::SceneObject> screen;
    engine::Ref<LevelsController> levels_;
};
