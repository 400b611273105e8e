// SceneLevelsProvider: every level is a scene of its own, at build index level + 1 (the main
// scene is build index 0). Loading a level unloads whatever is loaded next to the main scene,
// loads the level's scene additively, optionally makes it active, waits one more frame and then
// announces the level. Everything runs as routines of this component.
#pragma once

#include "engine/core/Component.h"
#include "game/ILevelProvider.h"

namespace engine {
class TypeRegistry;
}

class SceneLevelsProvider : public engine::Component, public ILevelProvider {
public:
    engine::Event<>& OnLevelLoaded() override { return onLevelLoaded; }
    // The scenes of the build list minus the main scene.
    int LevelsCount() const override;
    void LoadLevel(int number) override;
    void Reload() override;

    int CurrentScene() const { return currentScene; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine LoadLevelCor(int number);
    engine::Routine ReloadLevelCor();
    engine::Routine Load();
    engine::Routine Unload();
    engine::Routine UnloadScenes(int startFrom);

    bool activateNewScene = false;
    int currentScene = -1;
    engine::Event<> onLevelLoaded;
};
