// MenuUI: result panels, the loading cover and the perfect-kill texts.
#include "ui/MenuUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/GameC.h"
#include "game/LevelsController.h"
#include "routines/CoroutineTweens.h"
#include "ui/LevelUI.h"
#include "ui/LoseUI.h"
#include "ui/SettingsUI.h"
#include "ui/WinUI.h"
#include "util/Extensions.h"
#include "util/SingletonSlot.h"

namespace Vendrel::UI {

namespace {
// Turns game and level-loading events into what the player sees: result panels, a black cover and
// short praise texts. OnCreate() claims the shared instance, Start() waits for the game's
// start-up, and Init() makes the remaining subscriptions, which OnRemove() takes back. The
// levelEnded_ flag is raised by the first result and lowered when the next loading starts. The
// praise texts run as a routine of this component, so stopping its routines ends a pop early.
constexpr float kCoverFade = 0.2f;
constexpr float kTextPopScale = 1.4f;
constexpr float kTextPopTime = 0.3f;
constexpr float kTextShowTime = 1.0f;
constexpr float kPerfectPulse = 0.04f;  // seconds of rumble
constexpr float kLossPulse = 0.25f;
}  // namespace

engine::Ref<MenuUI> MenuUI::Instance;

void MenuUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<MenuUI>("MenuUI")
        .Field("settingsUI", &MenuUI::settingsUI)
        .Field("winUI", &MenuUI::winUI)
        .Field("loseUI", &MenuUI::loseUI)
        .Field("levelUI", &MenuUI::levelUI)
        .Field("coinsUI", &MenuUI::coinsUI)
        .Field("blackImage", &MenuUI::blackImage)
        .Field("restartButton", &MenuUI::restartButton)
        .Field("perfectText", &MenuUI::perfectText)
        .Field("showText", &MenuUI::showText)
        .Field("tempTextIndex", &MenuUI::tempTextIndex);
}

void MenuUI::OnCreate() {
    ClaimInstance(Instance, this);
}

void MenuUI::Start() {
    if (GameC::Instance)
        GameC::Instance->OnInitComplite.Add(this, &MenuUI::Init);
    else
        engine::Log::Warning("MenuUI: there is no GameC; the menu stays idle", this);
}

void MenuUI::Init() {
    // A repeated start-up event must not add the handlers twice, or one level end would be handled
    // twice.
    if (initDone_) return;
    initDone_ = true;
    GameC& game = *GameC::Instance;
    game.OnLevelEnd.Add(this, &MenuUI::OnLevelEnd);
    if (LevelsController::Instance) {
        LevelsController::Instance->OnLevelLoadingStart.Add(this, &MenuUI::OnLevelLoadingStart);
        LevelsController::Instance->OnLevelLoaded.Add(this, &MenuUI::OnLevelLoaded);
    }
    game.OnPerfectKill.Add(this, &MenuUI::PerfectKillText);
    // The cast picks the overload: the level end event passes a bool, the restart event passes
    // nothing.
    game.OnLevelEnd.Add(this, static_cast<void (MenuUI::*)(bool)>(&MenuUI::PerfectKillTextStop));
    game.OnLevelRestart.Add(this, static_cast<void (MenuUI::*)()>(&MenuUI::PerfectKillTextStop));
}

void MenuUI::OnRemove() {
    if (GameC::Instance) {
        GameC& game = *GameC::Instance;
        game.OnInitComplite.Remove(this, &MenuUI::Init);
        if (initDone_) {
            game.OnLevelEnd.Remove(this, &MenuUI::OnLevelEnd);
            game.OnPerfectKill.Remove(this, &MenuUI::PerfectKillText);
            game.OnLevelEnd.Remove(this, static_cast<void (MenuUI::*)(bool)>(&MenuUI::PerfectKillTextStop));
            game.OnLevelRestart.Remove(this, static_cast<void (MenuUI::*)()>(&MenuUI::PerfectKillTextStop));
        }
    }
    // The level controller is tested apart from the game, since either may already be gone when
    // the menu is removed.
    if (initDone_ && LevelsController::Instance) {
        LevelsController::Instance->OnLevelLoadingStart.Remove(this, &MenuUI::OnLevelLoadingStart);
        LevelsController::Instance->OnLevelLoaded.Remove(this, &MenuUI::OnLevelLoaded);
    }
}

void MenuUI::OnLevelEnd(bool playerWon) {
    // A projectile already on its way can still hit after the level has ended: the first
    // result of a level is the one the player sees.
    if (levelEnded_) {
        engine::Log::Info(std::string("MenuUI: the level has already been ") + (wonLevel_ ? "won" : "lost") +
                              "; a later " + (playerWon ? "win" : "loss") + " is not shown",
                          this);
        return;
    }
    levelEnded_ = true;
    wonLevel_ = playerWon;
    if (playerWon) {
        if (winUI) winUI->Show();
    } else {
        engine::Haptics::Pulse(kLossPulse);
        if (loseUI) loseUI->Show();
    }
}

void MenuUI::OnLevelLoadingStart() {
    // From here on a new result is accepted again; until loading starts, later results of the
    // ended level are dropped.
    levelEnded_ = false;
    if (restartButton) restartButton->interactable = false;
    // The cover turns opaque in one step, so the change of level is hidden from the start; only
    // its removal is faded.
    if (blackImage) blackImage->SetColor(Extensions::WithAlpha(blackImage->GetColor(), 1.0f));
}

void MenuUI::OnLevelLoaded() {
    if (restartButton) restartButton->interactable = true;
    if (blackImage) CoroutineTweens::ChangeAlpha(blackImage.Get(), kCoverFade, blackImage.Get(), 0.0f);
}

void MenuUI::PerfectKillText() {
    // The old text is hidden here because the routine stopped next will not reach its own hiding
    // step.
    if (showText) Extensions::SetInactive(showText->GetSceneObject());
    StopAllRoutines();
    engine::Haptics::Pulse(kPerfectPulse);
    StartRoutine(PerfectKillTextShow());
}

int MenuUI::PickTextIndex() const {
    const int count = static_cast<int>(perfectText.size());
    // With a single text there is nothing to alternate with; the content check asks for two.
    if (count < 2) return count - 1;
    // Draws again until the index differs from the last one, so two texts strictly alternate. This
    // loop needs at least two texts to end. With tempTextIndex left at 0, the first pop is never
    // text 0.
    int index = tempTextIndex;
    while (index == tempTextIndex) index = engine::Random::Range(0, count);
    return index;
}

engine::Routine MenuUI::PerfectKillTextShow() {
    const int index = PickTextIndex();
    if (index < 0 || !perfectText[static_cast<size_t>(index)]) co_return;
    textIndex = tempTextIndex = index;
    showText = perfectText[static_cast<size_t>(index)];
    engine::Transform& t = showText->GetSceneObject().GetTransform();
    // A scale tween left from an earlier pop would fight the reset to 1. The new one grows the
    // text to 1.4 in 0.3 s, and it stays at that size for the rest of its second.
    engine::Tween::Kill(t);
    t.SetLocalScale(engine::Vec3(1.0f));
    Extensions::SetActive(showText->GetSceneObject());
    engine::Tween::Scale(t, kTextPopScale, kTextPopTime);
    co_await engine::WaitSeconds(kTextShowTime);
    // Tested again, as the text may have been removed during the wait.
    if (showText) Extensions::SetInactive(showText->GetSceneObject());
}

void MenuUI::PerfectKillTextStop(bool) {
    PerfectKillTextStop();
}

void MenuUI::PerfectKillTextStop() {
    StopAllRoutines();
    if (showText) Extensions::SetInactive(showText->GetSceneObject());
}

}  // namespace Vendrel::UI
