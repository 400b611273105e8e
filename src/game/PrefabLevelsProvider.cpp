// PrefabLevelsProvider: levels as templates.
#include "game/PrefabLevelsProvider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

// Keeps one level instance built from a list of object templates. LoadLevel stores the index and
// Reload uses it again; both swap the instance through Load and raise the loaded event before they
// return.
void PrefabLevelsProvider::RegisterType(engine::TypeRegistry& r) {
    r.Component<PrefabLevelsProvider>("PrefabLevelsProvider").Field("levels", &PrefabLevelsProvider::levels);
}

void PrefabLevelsProvider::LoadLevel(int number) {
    currentLevelIndex = number;
    Load(number);
    onLevelLoaded.Raise();
}

void PrefabLevelsProvider::Reload() {
    // The index starts at 0, so a Reload before any LoadLevel builds the first template.
    Load(currentLevelIndex);
    onLevelLoaded.Raise();
}

void PrefabLevelsProvider::Load(int index) {
    // Checked before the old instance is destroyed, so a bad index or an empty entry leaves the
    // current level in place.
    if (index < 0 || index >= LevelsCount() || !levels[static_cast<size_t>(index)]) {
        engine::Log::Error("PrefabLevelsProvider: there is no level template " + std::to_string(index) +
                               " (it has " + std::to_string(LevelsCount()) + ")",
                           this);
        return;
    }
    // The old instance is only marked now; it stays present until the end of the frame.
    if (engine::SceneObject* old = currentLevel.Get()) engine::Destroy(old);
    currentLevel = &engine::Instantiate(*levels[static_cast<size_t>(index)]);
}
