// LevelUI: the level label. It shows the level number, counted from 1, at every level start
// (restarts too), in its format ("Level {0}" by default), and offers Restart() for a restart
// button. It subscribes when it is created, so the game controller must exist before it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class LevelUI : public engine::Component {
public:
    void OnCreate() override;
    void OnRemove() override;

    void Restart();

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Init();
    void SetLevel(int levelNumber);

    engine::Ref<engine::Text> levelText;
    std::string levelFormat = "Level {0}";
    bool subscribed_ = false;
};

}  // namespace Vendrel::UI
