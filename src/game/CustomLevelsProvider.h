// CustomLevelsProvider: levels that are already in the scene; loading only announces that the
// level is there. It reports no levels of its own.
#pragma once

#include "engine/core/Component.h"
#include "game/ILevelProvider.h"

namespace engine {
class TypeRegistry;
}

class CustomLevelsProvider : public engine::Component, public ILevelProvider {
public:
    engine::Event<>& OnLevelLoaded() override { return onLevelLoaded; }
    int LevelsCount() const override { return 0; }
    void LoadLevel(int) override { onLevelLoaded.Raise(); }
    void Reload() override { onLevelLoaded.Raise(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Event<> onLevelLoaded;
};
