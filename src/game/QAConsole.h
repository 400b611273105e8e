// QAConsole: a testing panel. Its show button opens and closes the panel; the panel's input
// field takes a level scene's build index (1 to the number of level scenes) and its load
// button jumps straight to that scene: the scene next to the main scene starts unloading, the
// saved Level becomes the typed number and the scene starts loading. The jump goes around the
// game and level controllers on purpose (no level events, no analytics), so the next level
// started after it is Level + 1 as usual. Any other text leaves everything as it is and says
// so in the panel's message line, with the panel kept open.
//   { "type": "QAConsole", "showQAConsoleButton": "QA Button", "qaPanel": "QA Panel",
//     "levelInputField": "QA Panel/Level Input", "loadLevelButton": "QA Panel/Load Button",
//     "messageText": "QA Panel/Message" }
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
class Text;
class TypeRegistry;
}  // namespace engine

class QAConsole : public engine::Component {
public:
    void OnCreate() override;
    void OnRemove() override;

    bool IsOpen() const { return isOpen; }
    // Hides the panel (the camera tour button does, so that the tour can be seen).
    void Close();

    // A 32-bit whole number, with optional blanks around it and an optional sign; nothing else.
    static std::optional<int> ParseLevelNumber(const std::string& text);

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void OpenConsole();
    void LoadLevel();
    void UnloadLogic(int levelNumber);
    void LoadLogic(int levelNumber);
    void Say(const std::string& message);

    engine::Ref<engine::Button> showQAConsoleButton;
    engine::Ref<engine::SceneObject> qaPanel;
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::Button> loadLevelButton;
    engine::Ref<engine::Text> messageText;
    bool isOpen = false;
};
