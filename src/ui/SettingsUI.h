// SettingsUI: the settings cog of the main screen. A click on the cog unfolds (or folds) the
// sound and vibration toggles over an underlay, fading them over 0.2 s of game time; each
// toggle flips its switch in the saved record and shows its on or off icon. The vibration
// switch also drives the device's rumble (engine Haptics), from the saved value at the first
// frame on, so a player who turned it off is never buzzed.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class SettingsUI : public engine::Component {
public:
    void Start() override;

    void Init();
    void ShowSettingsButton();
    void HideSettingsButton();
    void OnClickOnSettings();
    void OnSoundClick();
    void OnVibrationClick();

    bool IsOpened() const { return settingsOpened; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine OpenClose(bool open);
    void SetFadeAlpha(float alpha);
    void SetSoundButtonLive(bool live);

    std::shared_ptr<engine::Sprite> soundOn;
    std::shared_ptr<engine::Sprite> soundOff;
    std::shared_ptr<engine::Sprite> vibrationOn;
    std::shared_ptr<engine::Sprite> vibrationOff;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Image> underlayImage;
    engine::Ref<engine::Image> settings;
    engine::Ref<engine::Image> sound;
    engine::Ref<engine::Image> vibration;
    bool settingsOpened = false;
};

}  // namespace Vendrel::UI
