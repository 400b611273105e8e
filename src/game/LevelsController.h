// LevelsController: turns a level start into the loading of that level's content. It maps the
// ever-growing level number onto its provider's levels (wrapping around), raises
// OnLevelLoadingStart before asking the provider and OnLevelLoaded when the provider is done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ILevelProvider.h"

namespace engine {
class TypeRegistry;
}

class LevelsController : public engine::Component {
public:
    static engine::Ref<LevelsController> Instance;

    engine::Event<> OnLevelLoadingStart;
    engine::Event<> OnLevelLoaded;

    int LevelsCount() const;

    void OnCreate() override;
    void Start() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void LoadLevel(int levelNumber);
    void TriggerEvent();
    void Reload();

    engine::Ref<ILevelProvider> levelProvider;
    bool subscribedToGame = false;
};
