// SettingsUI: the switches, their icons and the fold-out fade.
#include "ui/SettingsUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/UiMethods.h"
#include "save/SLS.h"
#include "util/Extensions.h"

namespace Vendrel::UI {

namespace {
// Flips the saved sound and vibration switches and folds their buttons in and out with a fade.
// Init() reads the saved record to set icons and rumble, and each click handler writes the record
// first and then refreshes its icon from it. Folding runs in the OpenClose() routine, which sets
// one alpha on all the images and decides when the buttons can be pressed.
constexpr float kFadeTime = 0.2f;

void SetImageAlpha(engine::Image* image, float alpha) {
    if (image) image->SetColor(Extensions::WithAlpha(image->GetColor(), alpha));
}

// The button's background is an Image on the same object; a missing button gives null, which
// SetImageAlpha() skips.
engine::Image* ImageOf(engine::Button* button) {
    return button ? button->Get<engine::Image>() : nullptr;
}
}  // namespace

void SettingsUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<SettingsUI>("SettingsUI")
        .Field("soundOn", &SettingsUI::soundOn)
        .Field("soundOff", &SettingsUI::soundOff)
        .Field("vibrationOn", &SettingsUI::vibrationOn)
        .Field("vibrationOff", &SettingsUI::vibrationOff)
        .Field("soundButton", &SettingsUI::soundButton)
        .Field("vibrationButton", &SettingsUI::vibrationButton)
        .Field("underlayImage", &SettingsUI::underlayImage)
        .Field("settings", &SettingsUI::settings)
        .Field("sound", &SettingsUI::sound)
        .Field("vibration", &SettingsUI::vibration);
    engine::UiMethods::Register<SettingsUI>("ShowSettingsButton", &SettingsUI::ShowSettingsButton);
    engine::UiMethods::Register<SettingsUI>("HideSettingsButton", &SettingsUI::HideSettingsButton);
    engine::UiMethods::Register<SettingsUI>("OnClickOnSettings", &SettingsUI::OnClickOnSettings);
    engine::UiMethods::Register<SettingsUI>("OnSoundClick", &SettingsUI::OnSoundClick);
    engine::UiMethods::Register<SettingsUI>("OnVibrationClick", &SettingsUI::OnVibrationClick);
}

void SettingsUI::Start() {
    Init();
}

void SettingsUI::Init() {
    const SettingsData& s = SLS::Data().Settings;
    if (sound) sound->sprite = s.SoundEnabled.Value() ? soundOn : soundOff;
    if (vibration) vibration->sprite = s.VibrationEnabled.Value() ? vibrationOn : vibrationOff;
    engine::Haptics::SetEnabled(s.VibrationEnabled.Value());
    // Folded at the start, so the sound button must not react until the first unfolding.
    if (!settingsOpened) SetSoundButtonLive(false);
}

void SettingsUI::OnSoundClick() {
    // Must stay a reference: the new value has to land in the saved record, not in a copy.
    auto& enabled = SLS::Data().Settings.SoundEnabled;
    enabled.SetValue(!enabled.Value());
    if (sound) sound->sprite = enabled.Value() ? soundOn : soundOff;
}

void SettingsUI::OnVibrationClick() {
    auto& enabled = SLS::Data().Settings.VibrationEnabled;
    enabled.SetValue(!enabled.Value());
    if (vibration) vibration->sprite = enabled.Value() ? vibrationOn : vibrationOff;
    // Passed on at once, so the rumble follows the switch without waiting for the next Init().
    engine::Haptics::SetEnabled(enabled.Value());
}

void SettingsUI::OnClickOnSettings() {
    settingsOpened = !settingsOpened;
    // A quick second click would otherwise leave two fades setting opposite alphas in the same
    // frames.
    StopAllRoutines();
    StartRoutine(OpenClose(settingsOpened));
}

void SettingsUI::ShowSettingsButton() {
    if (settings) Extensions::SetActive(settings->GetSceneObject());
}

void SettingsUI::HideSettingsButton() {
    if (settings) Extensions::SetInactive(settings->GetSceneObject());
    StopAllRoutines();
    StartRoutine(OpenClose(false));
}

void SettingsUI::SetFadeAlpha(float alpha) {
    SetImageAlpha(sound.Get(), alpha);
    SetImageAlpha(vibration.Get(), alpha);
    SetImageAlpha(ImageOf(soundButton.Get()), alpha);
    SetImageAlpha(ImageOf(vibrationButton.Get()), alpha);
    SetImageAlpha(underlayImage.Get(), alpha);
}

// Opening makes the buttons usable before the fade, closing takes them away only after it, so the
// images stay visible while their alpha changes.
engine::Routine SettingsUI::OpenClose(bool open) {
    float t = 0.0f;
    if (open && vibrationButton) Extensions::SetActive(vibrationButton->GetSceneObject());
    if (open) SetSoundButtonLive(true);
    while (t < kFadeTime) {
        // Time is added before the alpha is set, so the first step already shows: a 0.05 s frame
        // gives k = 0.25, that is alpha 0.25 when opening and 0.75 when closing.
        t += engine::Time::DeltaTime();
        const float k = std::min(t / kFadeTime, 1.0f);
        SetFadeAlpha(open ? k : 1.0f - k);
        co_await engine::NextFrame();
    }
    // Sets the exact end value, whatever the frame times added up to.
    SetFadeAlpha(open ? 1.0f : 0.0f);
    if (!open && vibrationButton) Extensions::SetInactive(vibrationButton->GetSceneObject());
    if (!open) SetSoundButtonLive(false);
}

// The sound toggle stays in place while folded, only transparent: it must not take presses
// meant for the game then.
void SettingsUI::SetSoundButtonLive(bool live) {
    if (!soundButton) return;
    soundButton->interactable = live;
    // Turning off interactable alone would leave the image as a raycast target, still catching
    // presses over the game.
    if (engine::Image* image = ImageOf(soundButton.Get())) image->raycastTarget = live;
}

}  // namespace Vendrel::UI
