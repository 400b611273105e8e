// PrefabLevelsProvider: one object template per level, instantiated into the active scene.
// Everything happens inside the call, so the loaded event comes while the level start is still
// being raised.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectTemplate.h"
#include "game/ILevelProvider.h"

namespace engine {
class TypeRegistry;
}

class PrefabLevelsProvider : public engine::Component, public ILevelProvider {
public:
    engine::Event<>& OnLevelLoaded() override { return onLevelLoaded; }
    int LevelsCount() const override { return static_cast<int>(levels.size()); }
    void LoadLevel(int number) override;
    void Reload() override;
    // Replaces the level instance by a new instance of levels[index], raising nothing.
    void Load(int index);

    engine::SceneObject* CurrentLevel() const { return currentLevel.Get(); }
    void SetLevels(std::vector<std::shared_ptr<const engine::ObjectTemplate>> l) { levels = std::move(l); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    std::vector<std::shared_ptr<const engine::ObjectTemplate>> levels;
    engine::Ref<engine::SceneObject> currentLevel;
    int currentLevelIndex = 0;
    engine::Event<> onLevelLoaded;
};
