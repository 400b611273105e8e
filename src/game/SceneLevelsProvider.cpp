// SceneLevelsProvider: the loading routines.
#include "game/SceneLevelsProvider.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

// Loads levels as additive scenes through routines that wait for one another. LoadLevel and Reload
// only start a routine; that routine unloads, loads, waits a frame and then raises the loaded
// event. currentScene carries the build index to Load and Unload, so LoadLevelCor sets it before
// Load starts.
void SceneLevelsProvider::RegisterType(engine::TypeRegistry& r) {
    r.Component<SceneLevelsProvider>("SceneLevelsProvider")
        .Field("activateNewScene", &SceneLevelsProvider::activateNewScene);
}

int SceneLevelsProvider::LevelsCount() const {
    return engine::World::Current()->BuildSceneCount() - 1;
}

void SceneLevelsProvider::LoadLevel(int number) {
    StartRoutine(LoadLevelCor(number));
}

void SceneLevelsProvider::Reload() {
    StartRoutine(ReloadLevelCor());
}

engine::Routine SceneLevelsProvider::LoadLevelCor(int number) {
    co_await StartRoutine(UnloadScenes(1));
    // Level numbers count from 0 while build index 0 is the main scene, so level 0 is index 1 and
    // level 3 is index 4.
    currentScene = number + 1;
    co_await StartRoutine(Load());
    co_await engine::NextFrame();
    onLevelLoaded.Raise();
}

engine::Routine SceneLevelsProvider::ReloadLevelCor() {
    co_await StartRoutine(Unload());
    co_await StartRoutine(Load());
    co_await engine::NextFrame();
    onLevelLoaded.Raise();
}

engine::Routine SceneLevelsProvider::Load() {
    engine::World& world = *engine::World::Current();
    engine::AsyncOperation op = world.LoadSceneAdditive(currentScene);
    co_await op;
    if (activateNewScene && op.Succeeded() && world.SceneCount() > 1)
        world.SetActiveScene(world.GetSceneAt(1));
}

engine::Routine SceneLevelsProvider::Unload() {
    // currentScene is -1 until a level has been loaded, and then there is nothing to unload.
    if (currentScene > 0) co_await engine::World::Current()->UnloadScene(currentScene);
}

engine::Routine SceneLevelsProvider::UnloadScenes(int startFrom) {
    engine::World& world = *engine::World::Current();
    int i = startFrom;
    // The count is read again on each pass because it shrinks. With main, A and B loaded and
    // startFrom 1, A goes first, B moves to position 1 and goes next, and the loop ends at a count
    // of 1.
    while (i < static_cast<int>(world.SceneCount())) {
        engine::AsyncOperation op = world.UnloadScene(world.GetSceneAt(static_cast<size_t>(i)));
        co_await op;
        // Positions close up after an unload, so the next scene now sits at i; only a scene
        // that could not be unloaded is stepped over.
        if (op.Failed()) ++i;
    }
}
