// TutorialController: the tutorial of the first two levels, driven by the game's events.
// Level 0: the first three encounters each show a hint panel (fire, ice, earth) and slow the
// game to `slowMotionValue`; the right swipe (or the zone's end) flies the panel's icon and
// small arrow into a corner legend. Level 1: small reminders at the first three encounters,
// with the legend already up. Later levels: the legend only. Every level shows the start hint
// (item 6) until the first touch. Tutorial numbers in TutorialData.Passed are never shown
// again, also after a restart of the program.
// Tutorial numbers: 0, 1, 2 the level-0 panels; 3, 4, 5 the level-1 reminders; 6 the start
// hint. A missing entry of `tutorialItems` (or a list shorter than seven) is an empty hint.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "input/InputSystem.h"
#include "tutorial/TutorialItem.h"

namespace engine {
class TypeRegistry;
}

namespace Vendrel::UI {

class TutorialController : public engine::Component {
public:
    static constexpr int kItemCount = 7;
    static constexpr int kStartHint = 6;

    void Start() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

    // Read by tests and the QA tools.
    int CurrentTutorialNumber() const { return currentTutorialNumber; }
    int TutorialNumber() const { return tutorialNumber; }
    int LevelIndex() const { return levelIndex; }
    // The item of a tutorial number, or nullptr (unset, or beyond the list).
    TutorialItem* Item(int number) const;

    engine::Ref<engine::SceneObject> firstTutorial, secondTutorial, thirdTutorial;
    engine::Ref<engine::SceneObject> firstTutorialElement, secondTutorialElement, thirdTutorialElement;
    engine::Ref<engine::SceneObject> firstTutorialBigArrow, secondTutorialBigArrow, thirdTutorialBigArrow;
    engine::Ref<engine::SceneObject> firstTutorialSmallArrow, secondTutorialSmallArrow,
        thirdTutorialSmallArrow;
    engine::Ref<engine::SceneObject> firstTutorialText, secondTutorialText, thirdTutorialText;
    engine::Ref<engine::SceneObject> firstTutorialBackground, secondTutorialBackground,
        thirdTutorialBackground;
    engine::Ref<engine::SceneObject> firstTutorialSecondLevel, secondTutorialSecondLevel,
        thirdTutorialSecondLevel;
    engine::Ref<engine::SceneObject> elementTableBackground;
    engine::Ref<engine::SceneObject> fireElementAndArrow, iceElementAndArrow, earthElementAndArrow;
    std::vector<engine::Ref<TutorialItem>> tutorialItems;

    int currentTutorialNumber = 0;
    float slowMotionValue = 0.2f;
    float timeToSlowMotion = 1.0f;
    int levelIndex = 0;
    int tutorialNumber = 0;

private:
    // One level-0 panel: the objects the fly-in and the restart touch, and where its icon and
    // small arrow start and end.
    struct Panel {
        engine::Ref<engine::SceneObject>*panel, *element, *bigArrow, *smallArrow, *text, *background;
        engine::Vec2 elementStart, smallArrowStart, elementEnd, smallArrowEnd;
    };
    Panel Panels(int i);

    void ShowTutorial(int levelNumber);
    void TutorialStart(int levelNumber);
    void StopTutorial(InputSystem::SwipeDirection swipeDirection);
    void StopTutorial();
    void NextStage();
    void LevelRestart();
    void Pass(bool win);

    void FlyIn(int panel);
    void FinishHint(const engine::Ref<engine::SceneObject>& panel);
    void RestoreTimeScale();
    void TimeScaleTo(float value, float duration);
    bool IsPassed(int number) const;
    void SetLegendAlphaNow(float alpha);
    void SetLegendEntriesActive(bool active);

    engine::Tween timeScaleTween_;
    bool subscribed_ = false;
    bool passSubscribed_ = false;
};

}  // namespace Vendrel::UI
