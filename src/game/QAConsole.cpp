// QAConsole: the panel, the guard on the typed number and the two halves of the jump.
#include "game/QAConsole.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"

// Lets a tester type a scene's build index and jump to it without GameC or LevelsController taking
// part. OnCreate wires the two buttons; the load button's handler parses and range-checks the
// text, and only a valid number closes the panel, unloads the neighbouring scene, stores the
// number in the save record and loads the new scene. Messages go through Say, to the panel and the
// log.
void QAConsole::RegisterType(engine::TypeRegistry& r) {
    r.Component<QAConsole>("QAConsole")
        .Field("showQAConsoleButton", &QAConsole::showQAConsoleButton)
        .Field("qaPanel", &QAConsole::qaPanel)
        .Field("levelInputField", &QAConsole::levelInputField)
        .Field("loadLevelButton", &QAConsole::loadLevelButton)
        .Field("messageText", &QAConsole::messageText);
    engine::UiMethods::Register<QAConsole>("Close", &QAConsole::Close);
}

void QAConsole::OnCreate() {
    if (engine::Button* b = loadLevelButton.Get()) b->onClick.AddListener(this, &QAConsole::LoadLevel);
    if (engine::Button* b = showQAConsoleButton.Get()) b->onClick.AddListener(this, &QAConsole::OpenConsole);
    // Whichever buttons exist are already wired by now, so a partly set console still works in
    // part. messageText is not required, as Say then only logs.
    if (!loadLevelButton || !showQAConsoleButton || !qaPanel || !levelInputField)
        engine::Log::Warning("QAConsole: its buttons, panel and input field must all be set", this);
}

void QAConsole::OnRemove() {
    if (engine::Button* b = loadLevelButton.Get()) b->onClick.RemoveListener(this, &QAConsole::LoadLevel);
    if (engine::Button* b = showQAConsoleButton.Get())
        b->onClick.RemoveListener(this, &QAConsole::OpenConsole);
}

std::optional<int> QAConsole::ParseLevelNumber(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
    // Blank text, or a plus alone, leaves nothing and is refused next.
    if (first < last && text[first] == '+') ++first;
    if (first == last) return std::nullopt;
    int32_t value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: "99999999999" overflows 32 bits and sets ec, while "12a" parses as 12
    // without an error but stops short of the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void QAConsole::OpenConsole() {
    isOpen = !isOpen;
    if (engine::SceneObject* panel = qaPanel.Get()) panel->SetActive(isOpen);
    // Clears the message left by an earlier refused number.
    if (isOpen) Say("");
}

void QAConsole::Close() {
    if (engine::SceneObject* panel = qaPanel.Get()) panel->SetActive(false);
    isOpen = false;
}

void QAConsole::LoadLevel() {
    const std::string text = levelInputField ? levelInputField->GetText() : std::string();
    const std::optional<int> parsed = ParseLevelNumber(text);
    // The main scene is not counted: 4 scenes in the build give 3 level scenes, so 1 to 3 are
    // accepted and typing 7 answers "No level scene 7: enter 1 to 3".
    const int levelScenes = engine::World::Current()->BuildSceneCount() - 1;
    // Only the level scenes are jumped to: index 0 is the main scene itself, and a number
    // without a scene would leave the player with no level at all.
    if (!parsed || *parsed < 1 || *parsed > levelScenes) {
        const std::string range = levelScenes > 0 ? "enter 1 to " + std::to_string(levelScenes)
                                                  : std::string("there are no level scenes");
        Say(parsed ? "No level scene " + std::to_string(*parsed) + ": " + range
                   : "\"" + text + "\" is not a level number: " + range);
        return;
    }
    const int n = *parsed;
    Close();
    Say("");
    UnloadLogic(n);
    LoadLogic(n);
}

void QAConsole::UnloadLogic(int levelNumber) {
    engine::World& world = *engine::World::Current();
    // Index 0 is the main scene, which has to stay, so there is something to unload only when a
    // second scene is loaded.
    if (world.SceneCount() > 1) world.UnloadScene(world.GetSceneAt(1));
    if (SaveLoadSystem::Instance) SLS::Data().Game.Level.SetValue(levelNumber);
}

void QAConsole::LoadLogic(int levelNumber) {
    if (SaveLoadSystem::Instance) SLS::Data().Game.Level.SetValue(levelNumber);
    // The typed number is the build index as it stands; neither LevelsController's wrapping nor
    // the scene provider's shift by one applies.
    engine::World::Current()->LoadSceneAdditive(levelNumber);
}

void QAConsole::Say(const std::string& message) {
    if (engine::Text* t = messageText.Get()) t->SetText(message);
    // An empty message only clears the label, so it leaves no line in the log.
    if (!message.empty()) engine::Log::Info("QA console: " + message, this);
}
