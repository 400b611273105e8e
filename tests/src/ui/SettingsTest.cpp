// The settings panel on the shipped menu template: the switches, their icons, the stored values,
// the fold-out fade and the haptics flag; and the coins that fly to the counter.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "src/ui/MenuFixture.h"
#include "ui/CoinMove.h"

namespace {

using uitest::MenuFixture;

// Drives the settings panel of a booted menu by calling its click handlers or pressing the cog,
// then reads the outcome from the stored values, the sprite on each icon and the engine's haptics
// state. The helpers find their objects by scene path, so BootMenu has to run before any of them
// is used. Fades are checked by stepping a counted number of frames and reading image alpha. The
// last test leaves the panel alone and follows two coins in a menu scene extended with a camera
// and a collector.
class Settings : public MenuFixture {
protected:
    Vendrel::UI::SettingsUI& panel() { return Get<Vendrel::UI::SettingsUI>("Canvas/Menu/Settings"); }
    engine::Image& icon(const std::string& which) {
        return Get<engine::Image>("Canvas/Menu/Settings/" + which + "/Icon");
    }
    // An image without a sprite reads as "none", so a lost icon fails the comparison instead of
    // dereferencing null.
    std::string SpriteOf(engine::Image& image) { return image.sprite ? image.sprite->ContentPath() : "none"; }
    engine::Button& cog() { return Get<engine::Button>("Canvas/Menu/Settings/Cog"); }
};

TEST_F(Settings, TheSwitchesFlipTheirStoredValuesAndIcons) {
    BootMenu();
    Step(2);
    auto& s = SLS::Data().Settings;
    EXPECT_EQ(SpriteOf(icon("Sound")), "ui/sprites/Speaker.json");
    EXPECT_EQ(SpriteOf(icon("Vibration")), "ui/sprites/Vibration.json");
    // The panel is never unfolded in this test, so the button is made interactable by hand before
    // the handler is called directly.
    Get<engine::Button>("Canvas/Menu/Settings/Sound").interactable = true;
    panel().OnSoundClick();
    EXPECT_FALSE(s.SoundEnabled.Value());
    EXPECT_EQ(SpriteOf(icon("Sound")), "ui/sprites/SpeakerOff.json");
    panel().OnSoundClick();
    EXPECT_TRUE(s.SoundEnabled.Value());
    EXPECT_EQ(SpriteOf(icon("Sound")), "ui/sprites/Speaker.json");

    panel().OnVibrationClick();
    EXPECT_FALSE(s.VibrationEnabled.Value());
    EXPECT_EQ(SpriteOf(icon("Vibration")), "ui/sprites/VibrationOff.json");
    EXPECT_FALSE(engine::Haptics::IsEnabled());
    engine::Haptics::Pulse(0.1f);
    EXPECT_EQ(engine::Haptics::PulseCount(), 0u) << "no rumble while the switch is off";
    panel().OnVibrationClick();
    EXPECT_TRUE(engine::Haptics::IsEnabled());
    // The count must be exactly 1 afterwards, which also shows that the pulse asked for while the
    // switch was off was dropped, not held back.
    game().PerfectKill();
    EXPECT_EQ(engine::Haptics::PulseCount(), 1u) << "a perfect kill gives a short pulse";
}

TEST_F(Settings, AStoredOffSwitchShowsItsOffIconAndKeepsTheDeviceStill) {
    BootMenu();
    // The values go in before the first frame runs, so icons and haptics flag must follow the
    // stored state with no click involved.
    SLS::Data().Settings.VibrationEnabled.Load(false);
    SLS::Data().Settings.SoundEnabled.Load(false);
    Step(2);
    EXPECT_EQ(SpriteOf(icon("Vibration")), "ui/sprites/VibrationOff.json");
    EXPECT_EQ(SpriteOf(icon("Sound")), "ui/sprites/SpeakerOff.json");
    EXPECT_FALSE(engine::Haptics::IsEnabled());
}

TEST_F(Settings, TheCogUnfoldsAndFoldsThePanelAndASecondClickReversesTheFade) {
    BootMenu();
    Step(2);
    auto& vibration = *Find("Canvas/Menu/Settings/Vibration");
    auto& underlay = Get<engine::Image>("Canvas/Menu/Settings/Underlay");
    auto& cogImage = Get<engine::Image>("Canvas/Menu/Settings/Cog");
    EXPECT_FALSE(vibration.ActiveSelf());
    EXPECT_FLOAT_EQ(underlay.GetColor().a, 0.0f);
    EXPECT_FALSE(Get<engine::Image>("Canvas/Menu/Settings/Sound").raycastTarget)
        << "folded: takes no presses";

    cog().Press();
    EXPECT_TRUE(panel().IsOpened());
    // The object is switched on by the press itself, with no frame in between; only the alpha
    // needs time.
    EXPECT_TRUE(vibration.ActiveSelf());
    Step(20);
    EXPECT_FLOAT_EQ(underlay.GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(icon("Sound").GetColor().a, 1.0f);
    EXPECT_TRUE(Get<engine::Button>("Canvas/Menu/Settings/Sound").IsInteractable());

    // Two clicks within 0.2 s: the panel ends folded, and the fold starts from full alpha.
    cog().Press();
    // Three frames leave the fold partway. The next two presses reopen and refold the panel with
    // no frame between them.
    Step(3);
    cog().Press();
    EXPECT_TRUE(panel().IsOpened());
    cog().Press();
    EXPECT_FALSE(panel().IsOpened());
    EXPECT_GT(underlay.GetColor().a, 0.9f);
    Step(20);
    EXPECT_FLOAT_EQ(underlay.GetColor().a, 0.0f);
    EXPECT_FALSE(vibration.ActiveSelf());
    EXPECT_FLOAT_EQ(cogImage.GetColor().a, Get<engine::Image>("Canvas/Menu/Settings/Cog").GetColor().a);
    EXPECT_GT(cogImage.GetColor().a, 0.5f) << "the cog itself never fades";

    // The fade runs on game time: slowed five times it takes five times as long.
    engine::Time::SetTimeScale(0.2f);
    cog().Press();
    // 12 frames at scale 0.2 are 0.04 s of game time; the 60 after them bring it to 0.24 s, enough
    // for the fade to finish.
    Step(12);
    EXPECT_LT(underlay.GetColor().a, 0.5f);
    Step(60);
    EXPECT_FLOAT_EQ(underlay.GetColor().a, 1.0f);
    // Without this the 20 frames given to the next fade would be only 0.067 s of game time.
    engine::Time::SetTimeScale(1.0f);

    panel().HideSettingsButton();
    EXPECT_FALSE(Find("Canvas/Menu/Settings/Cog")->ActiveSelf());
    EXPECT_TRUE(panel().IsOpened()) << "hiding the cog keeps the state";
    Step(20);
    // The panel is invisible here while IsOpened() is still true, so that flag alone does not tell
    // whether the panel can be seen.
    EXPECT_FLOAT_EQ(underlay.GetColor().a, 0.0f);
    panel().ShowSettingsButton();
    EXPECT_TRUE(Find("Canvas/Menu/Settings/Cog")->ActiveSelf());
}

TEST_F(Settings, FlyingCoinsReachTheCounterOnTheScreen) {
    BootMenu(R"(,
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [{"type": "Camera"}]},
        {"name": "Collector", "tag": "Player", "position": [0, 0, 0]},
        {"name": "Near Coin", "position": [1, 0, 1], "active": false, "components": [{"type": "CoinMove", "_distance": 3}]},
        {"name": "Far Coin", "position": [40, 0, 60], "active": false, "components": [{"type": "CoinMove", "_distance": 3}]})");
    Step(3);
    // The counter icon's position is the reference for both coins, so the layout must be up to
    // date before it is read.
    engine::UiSystem::Current().Layout();
    const engine::Vec3 counter = Find("Canvas/Menu/HUD/Coins/Icon")->GetTransform().Position();
    engine::Camera& camera = *engine::Camera::Main();
    for (const char* name : {"Near Coin", "Far Coin"}) {
        engine::SceneObject& coin = *Find(name);
        coin.SetActive(true);  // created now: it finds the counter and the collector
        const CoinMove& move = *coin.Get<CoinMove>();
        const engine::Vec3 onScreen = camera.WorldToScreenPoint(move.TargetPosition());
        EXPECT_NEAR(onScreen.x, counter.x, 0.5f) << name;
        EXPECT_NEAR(onScreen.y, counter.y, 0.5f) << name;
        // Both coins aim at the same screen point 5 units in front of the camera, however far away
        // they start.
        EXPECT_NEAR(onScreen.z, 5.0f, 1e-3f) << name;
        EXPECT_TRUE(StepUntil([&] { return !coin.ActiveSelf(); }, 600)) << name << " never arrived";
        // A coin switches itself off on arrival but still exists, so its target can be read. It
        // arrives within its _distance of 3, not at the exact point.
        const engine::Vec3 left = move.TargetPosition() - coin.GetTransform().Position();
        EXPECT_LT(glm::length(left), 3.0f) << name;
    }
}

}  // namespace
