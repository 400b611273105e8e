// MenuUI: the interface hub of the main screen. When a level ends it shows the win or the lose
// panel (only the first result of a level: a hit that lands after the end raises another
// result, which is logged and not shown); while a level loads it covers the screen in black and
// keeps the restart button unclickable, and fades the cover out once the level is there; a
// perfect kill pops one of its texts for a second, never the same text twice in a row.
// It subscribes once the game has started up and lives as long as the main scene.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class SettingsUI;
class WinUI;
class LoseUI;
class LevelUI;

class MenuUI : public engine::Component {
public:
    static engine::Ref<MenuUI> Instance;

    void OnCreate() override;
    void Start() override;
    void OnRemove() override;

    void Init();
    void OnLevelEnd(bool playerWon);

    engine::Ref<engine::Button> restartButton;

    // What the hub shows now (for tests and tools).
    engine::Text* ShownText() const { return showText.Get(); }
    int TextIndex() const { return textIndex; }
    const std::vector<engine::Ref<engine::Text>>& PerfectTexts() const { return perfectText; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void OnLevelLoadingStart();
    void OnLevelLoaded();
    void PerfectKillText();
    void PerfectKillTextStop(bool status);
    void PerfectKillTextStop();
    engine::Routine PerfectKillTextShow();
    int PickTextIndex() const;

    engine::Ref<SettingsUI> settingsUI;
    engine::Ref<WinUI> winUI;
    engine::Ref<LoseUI> loseUI;
    engine::Ref<LevelUI> levelUI;
    engine::Ref<engine::SceneObject> coinsUI;
    engine::Ref<engine::Image> blackImage;
    std::vector<engine::Ref<engine::Text>> perfectText;
    engine::Ref<engine::Text> showText;
    int textIndex = 0;
    int tempTextIndex = 0;

    bool initDone_ = false;
    bool levelEnded_ = false;  // a result of the level now played is on screen
    bool wonLevel_ = false;
};

}  // namespace Vendrel::UI
