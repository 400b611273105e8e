// TutorialController: hints, slow motion and the legend, from the game's and the input's events.
#include "tutorial/TutorialController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "util/Extensions.h"

namespace Vendrel::UI {

namespace {

using engine::Ref;
using engine::SceneObject;

// An unset reference counts as inactive, so the swipe and stage-end checks pass over a panel the
// scene does not supply.
bool IsActive(const Ref<SceneObject>& r) {
    return r && r->ActiveSelf();
}
// An unset reference is ignored here, which lets the callers hand over scene fields without
// testing them first.
void SetActive(const Ref<SceneObject>& r, bool active) {
    if (!r) return;
    if (active)
        Extensions::SetActive(*r);
    else
        Extensions::SetInactive(*r);
}
// Callers test the result, since nullptr stands for an unset reference.
engine::RectTransform* RectOf(const Ref<SceneObject>& r) {
    return r ? r->Get<engine::RectTransform>() : nullptr;
}
engine::Image* ImageOf(const Ref<SceneObject>& r) {
    return r ? r->Get<engine::Image>() : nullptr;
}
// Stops what still animates an element, so that a value set "at once" stays set.
void KillTweensOf(const Ref<SceneObject>& r) {
    if (!r) return;
    // The fly-in animates three targets: scale on the transform, position on the rectangle and
    // alpha on the image. All three have to be stopped, or a leftover tween would write over a
    // reset value.
    engine::Tween::Kill(r->GetTransform());
    if (engine::RectTransform* rect = RectOf(r)) engine::Tween::Kill(*rect);
    if (engine::Image* image = ImageOf(r)) engine::Tween::Kill(*image);
}
void AlphaNow(const Ref<SceneObject>& r, float alpha) {
    if (engine::Image* image = ImageOf(r)) {
        // The kill comes before the write; a fade still running would otherwise replace this alpha
        // on its next step.
        engine::Tween::Kill(*image);
        image->SetAlpha(alpha);
    }
}

}  // namespace

void TutorialController::RegisterType(engine::TypeRegistry& r) {
    r.Component<TutorialController>("TutorialController")
        .Field("firstTutorial", &TutorialController::firstTutorial)
        .Field("secondTutorial", &TutorialController::secondTutorial)
        .Field("thirdTutorial", &TutorialController::thirdTutorial)
        .Field("firstTutorialElement", &TutorialController::firstTutorialElement)
        .Field("secondTutorialElement", &TutorialController::secondTutorialElement)
        .Field("thirdTutorialElement", &TutorialController::thirdTutorialElement)
        .Field("firstTutorialBigArrow", &TutorialController::firstTutorialBigArrow)
        .Field("secondTutorialBigArrow", &TutorialController::secondTutorialBigArrow)
        .Field("thirdTutorialBigArrow", &TutorialController::thirdTutorialBigArrow)
        .Field("firstTutorialSmallArrow", &TutorialController::firstTutorialSmallArrow)
        .Field("secondTutorialSmallArrow", &TutorialController::secondTutorialSmallArrow)
        .Field("thirdTutorialSmallArrow", &TutorialController::thirdTutorialSmallArrow)
        .Field("firstTutorialText", &TutorialController::firstTutorialText)
        .Field("secondTutorialText", &TutorialController::secondTutorialText)
        .Field("thirdTutorialText", &TutorialController::thirdTutorialText)
        .Field("firstTutorialBackground", &TutorialController::firstTutorialBackground)
        .Field("secondTutorialBackground", &TutorialController::secondTutorialBackground)
        .Field("thirdTutorialBackground", &TutorialController::thirdTutorialBackground)
        .Field("firstTutorialSecondLevel", &TutorialController::firstTutorialSecondLevel)
        .Field("secondTutorialSecondLevel", &TutorialController::secondTutorialSecondLevel)
        .Field("thirdTutorialSecondLevel", &TutorialController::thirdTutorialSecondLevel)
        .Field("elementTableBackground", &TutorialController::elementTableBackground)
        .Field("fireElementAndArrow", &TutorialController::fireElementAndArrow)
        .Field("iceElementAndArrow", &TutorialController::iceElementAndArrow)
        .Field("earthElementAndArrow", &TutorialController::earthElementAndArrow)
        .Field("tutorialItems", &TutorialController::tutorialItems)
        .Field("currentTutorialNumber", &TutorialController::currentTutorialNumber)
        .Field("slowMotionValue", &TutorialController::slowMotionValue)
        .Field("timeToSlowMotion", &TutorialController::timeToSlowMotion)
        .Validate([](const TutorialController& c, engine::FieldErrors& e) {
            // Written as a negated range test so that NaN, which fails every comparison, is
            // reported too.
            if (!(c.slowMotionValue > 0.0f && c.slowMotionValue <= 1.0f))
                e.Add("slowMotionValue",
                      "must be above 0 and at most 1 (a time scale of 0 would freeze the game)");
            if (!(c.timeToSlowMotion >= 0.0f)) e.Add("timeToSlowMotion", "must not be negative");
            // Numbers index `tutorialItems`, so the limit is kItemCount: 6 is accepted, 7 is not.
            if (c.currentTutorialNumber < 0 || c.currentTutorialNumber >= kItemCount)
                e.Add("currentTutorialNumber", "must be a tutorial number from 0 to 6");
        });
}

// Bundles the scene fields of one level-0 panel so that the fly-in and the restart can share one
// code path. The pointers lead to this controller's own fields and stay valid only as long as it
// lives. The four positions are, in order, icon start, small arrow start, icon end and small arrow
// end.
TutorialController::Panel TutorialController::Panels(int i) {
    switch (i) {
        case 0:
            // The icon travels from (231, 0) to (462, 1102) and its small arrow from (-69, 0) to
            // (378.3, 1102).
            return {&firstTutorial,
                    &firstTutorialElement,
                    &firstTutorialBigArrow,
                    &firstTutorialSmallArrow,
                    &firstTutorialText,
                    &firstTutorialBackground,
                    {231, 0},
                    {-69, 0},
                    {462, 1102},
                    {378.3f, 1102}};
        case 1:
            return {&secondTutorial,
                    &secondTutorialElement,
                    &secondTutorialBigArrow,
                    &secondTutorialSmallArrow,
                    &secondTutorialText,
                    &secondTutorialBackground,
                    {-258, 0},
                    {61, 0},
                    {459, 1003.5f},
                    {379.4f, 993.5f}};
        // Takes 2 and also any number outside 0 to 2, so a wrong index yields the third panel
        // rather than an error.
        default:
            return {&thirdTutorial,
                    &thirdTutorialElement,
                    &thirdTutorialBigArrow,
                    &thirdTutorialSmallArrow,
                    &thirdTutorialText,
                    &thirdTutorialBackground,
                    {0, 534},
                    {0, 203},
                    {457.8f, 900},
                    {376.9f, 894.5f}};
    }
}

TutorialItem* TutorialController::Item(int number) const {
    // The lower bound is tested before the cast, because a negative number would turn into a huge
    // index. With a list of five entries, Item(6) gives nullptr and the start hint is simply
    // skipped.
    if (number < 0 || number >= static_cast<int>(tutorialItems.size())) return nullptr;
    return tutorialItems[static_cast<size_t>(number)].Get();
}

// Hooks the controller to the game and the input, each of which may be absent on its own, then
// hides every hint until an event plays it.
void TutorialController::Start() {
    GameC* game = GameC::Instance.Get();
    InputSystem* input = InputSystem::Instance.Get();
    if (game) {
        game->OnLevelStart.Add(this, &TutorialController::ShowTutorial);
        game->OnTutorialStart.Add(this, &TutorialController::TutorialStart);
        game->OnStageEnd.Add(this, &TutorialController::NextStage);
        game->OnLevelRestart.Add(this, &TutorialController::LevelRestart);
        game->OnLevelEnd.Add(this, &TutorialController::Pass);
        passSubscribed_ = true;
    } else {
        engine::Log::Warning("TutorialController: no GameC in the scene; the tutorial stays off", this);
    }
    if (input) {
        // The cast picks the overload: a swipe goes to the version with a direction, which handles
        // panels and speed, while a touch goes to the one that only hides the start hint.
        input->OnSwipe.Add(this, static_cast<void (TutorialController::*)(InputSystem::SwipeDirection)>(
                                     &TutorialController::StopTutorial));
        input->OnTouch.Add(this,
                           static_cast<void (TutorialController::*)()>(&TutorialController::StopTutorial));
    } else {
        engine::Log::Warning(
            "TutorialController: no InputSystem in the scene; hints will not react to swipes", this);
    }
    // Set even if one of the two sources was absent; OnRemove looks each of them up again.
    subscribed_ = true;
    for (const auto& item : tutorialItems)
        if (item) Extensions::SetInactive(item->GetSceneObject());
}

void TutorialController::OnRemove() {
    // Without a finished Start there is nothing to take back.
    if (!subscribed_) return;
    // Handlers are registered with `this`, so they must go before the component does. The game or
    // the input may already be gone, hence the fresh lookup.
    if (GameC* game = GameC::Instance.Get()) {
        game->OnLevelStart.Remove(this, &TutorialController::ShowTutorial);
        game->OnTutorialStart.Remove(this, &TutorialController::TutorialStart);
        game->OnStageEnd.Remove(this, &TutorialController::NextStage);
        game->OnLevelRestart.Remove(this, &TutorialController::LevelRestart);
        // After a lost level 0, Pass has already removed this handler itself.
        if (passSubscribed_) game->OnLevelEnd.Remove(this, &TutorialController::Pass);
    }
    if (InputSystem* input = InputSystem::Instance.Get()) {
        input->OnSwipe.Remove(this, static_cast<void (TutorialController::*)(InputSystem::SwipeDirection)>(
                                        &TutorialController::StopTutorial));
        input->OnTouch.Remove(this,
                              static_cast<void (TutorialController::*)()>(&TutorialController::StopTutorial));
    }
}

bool TutorialController::IsPassed(int number) const {
    const IntList& passed = SLS::Data().TutorialData.Passed.Value();
    // A list that was never created means that nothing has been passed yet.
    return passed && std::find(passed->begin(), passed->end(), number) != passed->end();
}

void TutorialController::SetLegendAlphaNow(float alpha) {
    AlphaNow(elementTableBackground, alpha);
}

// The ready-made entries are switched separately from the background's alpha; callers change both
// together to show or hide the whole legend.
void TutorialController::SetLegendEntriesActive(bool active) {
    SetActive(fireElementAndArrow, active);
    SetActive(iceElementAndArrow, active);
    SetActive(earthElementAndArrow, active);
}

void TutorialController::TimeScaleTo(float value, float duration) {
    // One time-scale tween at a time: a new one takes over from wherever the last one stood.
    timeScaleTween_.Kill();
    timeScaleTween_ = engine::Tween::TimeScale(value, duration);
}

void TutorialController::RestoreTimeScale() {
    // The return to full speed takes one second, whatever the current scale is.
    TimeScaleTo(1.0f, 1.0f);
}

// A panel stays active after its fly-in; its own hint animation (the swiping hand) must not.
void TutorialController::FinishHint(const Ref<SceneObject>& panel) {
    if (!panel) return;
    // Finish is virtual: the base stops the routines, and a hint with a moving hand hides that
    // hand as well.
    if (TutorialItem* hint = panel->Get<TutorialItem>()) hint->Finish();
}

// Sends the icon and small arrow of panel 0, 1 or 2 to their legend places while the rest of the
// panel disappears. The panel object stays active, so a later matching swipe or stage end can run
// this again; it then aims at the same end values.
void TutorialController::FlyIn(int i) {
    const Panel p = Panels(i);
    if (engine::RectTransform* icon = RectOf(*p.element)) {
        // Move and shrink both last one second, so the icon arrives exactly when it reaches 0.26
        // of its size.
        engine::UiTween::AnchorPos(*icon, p.elementEnd, 1.0f);
        engine::Tween::Scale(icon->GetTransform(), 0.26f, 1.0f);
    }
    if (engine::RectTransform* arrow = RectOf(*p.smallArrow)) {
        engine::UiTween::AnchorPos(*arrow, p.smallArrowEnd, 1.0f);
        engine::Tween::Scale(arrow->GetTransform(), 0.26f, 1.0f);
    }
    // Only the alpha goes to 0 and the object stays active, which is why a restart has to set the
    // alpha back to 1.
    if (engine::Image* big = ImageOf(*p.bigArrow)) engine::UiTween::Fade(*big, 0.0f, 0.5f);
    SetActive(*p.text, false);
    SetActive(*p.background, false);
    FinishHint(*p.panel);
    // The first panel alone brings in the legend background, which ShowTutorial left transparent;
    // the next two panels fly onto it.
    if (i == 0)
        if (engine::Image* legend = ImageOf(elementTableBackground))
            engine::UiTween::Fade(*legend, 1.0f, 1.0f);
}

void TutorialController::ShowTutorial(int levelNumber) {
    // Kept for LevelRestart and Pass, whose events carry no level number.
    levelIndex = levelNumber;
    // Past level 0 the flying icons and arrows are not needed, so they are hidden and the
    // ready-made legend is shown at once.
    if (levelNumber != 0) {
        for (int i = 0; i < 3; ++i) {
            const Panel p = Panels(i);
            SetActive(*p.element, false);
            SetActive(*p.smallArrow, false);
            FinishHint(*p.panel);
        }
        SetLegendAlphaNow(1.0f);
        SetLegendEntriesActive(true);
    } else if (!IsPassed(currentTutorialNumber)) {
        // An unpassed level 0 starts without a legend; the fly-ins build it up from the panels'
        // own icons and arrows.
        SetLegendAlphaNow(0.0f);
        SetLegendEntriesActive(false);
    } else {
        SetLegendAlphaNow(1.0f);
        SetLegendEntriesActive(true);
    }
    // Played without asking IsPassed, so the start hint returns on every level.
    if (TutorialItem* start = Item(kStartHint)) start->Play();
}

void TutorialController::StopTutorial() {
    // Panels and time scale are left alone; those wait for a swipe or the end of the stage.
    if (TutorialItem* start = Item(kStartHint)) Extensions::SetInactive(start->GetSceneObject());
}

void TutorialController::TutorialStart(int levelNumber) {
    if (levelNumber != 0 && levelNumber != 1) return;
    if (levelNumber == 1) engine::Log::Info("tutorial number" + std::to_string(tutorialNumber), this);
    // Level 1 continues the numbering after the three level-0 panels: its third encounter has
    // `tutorialNumber` 2 and becomes 3 + 2 = 5.
    const int base = levelNumber == 0 ? 0 : 3;
    if (tutorialNumber >= 0 && tutorialNumber <= 2) {
        currentTutorialNumber = base + tutorialNumber;
        // Leaves before the slow motion and before the count goes up, so a passed tutorial neither
        // slows the game nor moves on to the next number.
        if (IsPassed(currentTutorialNumber)) return;
        if (TutorialItem* item = Item(currentTutorialNumber)) item->Play();
    }
    // With the default values the game eases down to a fifth of its speed within one second.
    if (!IsPassed(currentTutorialNumber)) TimeScaleTo(slowMotionValue, timeToSlowMotion);
    ++tutorialNumber;
}

// Each direction belongs to one encounter: left to the first, right to the second, up to the
// third. Only a hint that is on screen answers.
void TutorialController::StopTutorial(InputSystem::SwipeDirection swipeDirection) {
    using D = InputSystem::SwipeDirection;
    if (swipeDirection == D::Left && IsActive(firstTutorial)) FlyIn(0);
    if (swipeDirection == D::Right && IsActive(secondTutorial)) FlyIn(1);
    if (swipeDirection == D::Up && IsActive(thirdTutorial)) FlyIn(2);
    // The level-1 reminders have no fly-in, since the legend is already up; they just disappear.
    if (swipeDirection == D::Left && IsActive(firstTutorialSecondLevel))
        SetActive(firstTutorialSecondLevel, false);
    if (swipeDirection == D::Right && IsActive(secondTutorialSecondLevel))
        SetActive(secondTutorialSecondLevel, false);
    if (swipeDirection == D::Up && IsActive(thirdTutorialSecondLevel))
        SetActive(thirdTutorialSecondLevel, false);
    // Reached by every swipe, so a wrong direction also restores the speed, though its panel stays
    // as it is.
    RestoreTimeScale();
}

// Ends whatever the player did not swipe away: open panels fly to the legend as if answered,
// reminders vanish, and the speed comes back.
void TutorialController::NextStage() {
    for (int i = 0; i < 3; ++i)
        if (IsActive(*Panels(i).panel)) FlyIn(i);
    SetActive(firstTutorialSecondLevel, false);
    SetActive(secondTutorialSecondLevel, false);
    SetActive(thirdTutorialSecondLevel, false);
    RestoreTimeScale();
}

void TutorialController::LevelRestart() {
    // Testing number 0 is enough, because a win stores 0, 1 and 2 together.
    if (levelIndex == 0 && !IsPassed(0)) {
        for (int i = 0; i < 3; ++i) {
            const Panel p = Panels(i);
            // The panel itself is hidden until its hint is played again, while its parts are made
            // ready inside it.
            SetActive(*p.panel, false);
            for (auto* part : {p.element, p.bigArrow, p.smallArrow, p.text, p.background}) {
                // Must come before the resets below; a restart during the one-second fly-in would
                // otherwise see the icon carry on to the legend.
                KillTweensOf(*part);
                // Brings back the text and background that the fly-in switched off.
                SetActive(*part, true);
            }
            AlphaNow(*p.bigArrow, 1.0f);
            if (engine::RectTransform* icon = RectOf(*p.element)) {
                icon->anchoredPosition = p.elementStart;
                // Undoes the shrink to 0.26.
                icon->GetTransform().SetLocalScale(engine::Vec3(1.0f));
            }
            if (engine::RectTransform* arrow = RectOf(*p.smallArrow)) {
                arrow->anchoredPosition = p.smallArrowStart;
                arrow->GetTransform().SetLocalScale(engine::Vec3(1.0f));
            }
        }
        // Also stops a legend fade that the first fly-in may have begun.
        SetLegendAlphaNow(0.0f);
        SetLegendEntriesActive(false);
    }
    if (levelIndex == 1) {
        SetActive(firstTutorialSecondLevel, false);
        SetActive(secondTutorialSecondLevel, false);
        SetActive(thirdTutorialSecondLevel, false);
    }
    RestoreTimeScale();
    // The next zone counts as the first encounter again.
    tutorialNumber = 0;
}

void TutorialController::Pass(bool win) {
    if (win && (levelIndex == 0 || levelIndex == 1)) {
        // Reuses the swipe handler to clear a third hint that is still open and to restore the
        // speed.
        StopTutorial(InputSystem::SwipeDirection::Up);
        const int base = levelIndex == 0 ? 0 : 3;
        // Extended in place: the saved list is shared, so the record sees it without a change event.
        IntList passed = SLS::Data().TutorialData.Passed.Value();
        if (!passed) {
            // A first win finds no list, so a new one is handed to the record before the numbers
            // go in.
            passed = std::make_shared<std::vector<int>>();
            SLS::Data().TutorialData.Passed.Load(passed);
        }
        // Numbers already present are skipped. Winning level 1 with 0, 1, 2 stored gives 0 to 5,
        // and winning it again adds nothing.
        for (int n = base; n < base + 3; ++n)
            if (std::find(passed->begin(), passed->end(), n) == passed->end()) passed->push_back(n);
        tutorialNumber = 0;
    } else if (!win && levelIndex == 0) {
        engine::Log::Info(std::to_string(currentTutorialNumber), this);
        // A lost level 0 clears the panels without marking anything as passed.
        SetActive(firstTutorial, false);
        SetActive(secondTutorial, false);
        SetActive(thirdTutorial, false);
        SetLegendAlphaNow(0.0f);
        // Until the program starts again, no level end reaches the tutorial.
        if (GameC* game = GameC::Instance.Get()) game->OnLevelEnd.Remove(this, &TutorialController::Pass);
        // Tells OnRemove that this handler is already gone.
        passSubscribed_ = false;
    }
    // Runs after a win or a loss on any level, also when neither branch above applied.
    SLS::Save();
}

}  // namespace Vendrel::UI
