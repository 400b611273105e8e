// InputField: focus, typing, submit.
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Edits one string of UTF-8 text while the event system has this object selected. Activating and
// deactivating only change the event system's selection; the focus flag itself changes in OnSelect
// and OnDeselect. Typed input is gathered in OnUpdateSelected and goes through SetText, which
// refreshes the visuals and then tells the listeners. The two helpers count and remove whole
// characters by telling apart continuation bytes, whose top bits are 10.
size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Removes bytes from the back up to and including a lead byte. For "é" (C3 A9) it drops A9, a
// continuation byte, and then C3, where it stops. An empty string stays empty.
void PopLastCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetText(const std::string& value) {
    // An equal value ends here, so listeners hear only real changes. characterLimit is applied to
    // typing, not to text set through this method.
    if (value == text) return;
    text = value;
    UpdateVisuals();
    onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable()) EventSystem::Current().SetSelected(&GetSceneObject());
}

void InputField::DeactivateInputField() {
    // Only its own selection is cleared; another object that has been selected meanwhile keeps the
    // focus.
    if (EventSystem::Current().Selected() == &GetSceneObject()) EventSystem::Current().SetSelected(nullptr);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    UpdateVisuals();
}

void InputField::Update() {
    Selectable::Update();
    caretClock_ += static_cast<float>(World::Current()->Clock().unscaledDelta);
    // Refreshed in every update, as the caret blinks with time and text is a public field that can
    // be written without SetText.
    UpdateVisuals();
}

void InputField::OnDeactivate() {
    Selectable::OnDeactivate();
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    focused_ = true;
    caretClock_ = 0.0f;
    UpdateVisuals();
}

void InputField::OnDeselect() {
    // Keeps onEndEdit to one call per focus. The flag is cleared before the call, so listeners
    // already see the field as unfocused.
    if (!focused_) return;
    focused_ = false;
    UpdateVisuals();
    onEndEdit.Invoke(text);
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    std::string next = text;
    // Printable characters only: control bytes never come from typing.
    for (size_t i = 0; i < Input::TextInput().size();) {
        const size_t at = i;
        // Decoding moves i past the character; the original bytes from at to i are what gets
        // appended.
        const uint32_t cp = DecodeUtf8(Input::TextInput().data(), Input::TextInput().size(), i);
        if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) continue;
        // Counts the text as it grows: with a limit of 5 and "abcd" present, typing "xy" adds x
        // and drops y.
        if (characterLimit > 0 && CountCharacters(next) >= static_cast<size_t>(characterLimit)) break;
        next.append(Input::TextInput(), at, i - at);
    }
    if (Input::GetKeyDown(Key::Backspace)) PopLastCharacter(next);
    if (next != text) {
        // Reset before SetText, whose refresh then shows the caret at once.
        caretClock_ = 0.0f;
        SetText(next);
    }
    // Handled last, so characters typed in the same frame are part of the text when the edit ends.
    if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::UpdateVisuals() {
    if (Text* t = textComponent.Get()) {
        t->text = text;
        // The caret shows during the first half of each second.
        t->showCaret = focused_ && std::fmod(caretClock_, 1.0f) < 0.5f;
    }
    // Hidden through the tint's alpha, which leaves the placeholder's own colour untouched.
    if (Graphic* p = placeholder.Get()) p->tint.a = text.empty() && !focused_ ? 1.0f : 0.0f;
}

void InputField::RegisterType(TypeRegistry& r) {
    r.Component<InputField, Selectable>("InputField")
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Validate([](const InputField& f, FieldErrors& e) {
            if (f.characterLimit < 0) e.Add("characterLimit", "must not be negative");
        });
}

}  // namespace engine
