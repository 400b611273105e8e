// InputField: one line of typed text. A click gives it the focus (it becomes the event
// system's selected object); while focused it takes the window's typed text (up to
// characterLimit characters, 0 = no limit), Backspace removes the last character, Enter
// submits: the focus goes and onEndEdit is called with the text. Losing the focus otherwise
// (a press elsewhere) also ends the edit. Every change of the text calls onValueChanged.
// The text component shows the text (with a caret while focused); the placeholder shows
// while the text is empty.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/SelectionHandlers.h"
#include "engine/ui/UiCallList.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
public:
    static void RegisterType(TypeRegistry& registry);

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    std::string text;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiCallList<const std::string&> onValueChanged;
    UiCallList<const std::string&> onEndEdit;

    void OnCreate() override;
    void Update() override;
    void OnDeactivate() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

private:
    void UpdateVisuals();
    bool focused_ = false;
    float caretClock_ = 0.0f;
};

}  // namespace engine
