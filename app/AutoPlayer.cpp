// AutoPlayer: the start tap, the countering swipes and the result panels' buttons, all as pointer
// gestures on the screen.
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/CastTarget.h"
#include "combat/CounterRule.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "player/LaunchController.h"
#include "player/PlayerController.h"
#include "player/PlayerViewController.h"
#include "tutorial/TutorialController.h"
#include "ui/LoseUI.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace {

// How far a swipe's finger travels, in pixels: well past the 150 px that a sideways swipe needs,
// and short enough for a small window.
constexpr float kSwipeTravel = 240.0f;

// Where on the screen the play area is tried for a tap, as fractions of the screen: the centre
// first, then around it, in case a hint or a label sits in the middle.
constexpr engine::Vec2 kTapSpots[] = {{0.5f, 0.5f}, {0.5f, 0.35f}, {0.5f, 0.65f}, {0.3f, 0.5f}, {0.7f, 0.5f}};

bool Shows(const engine::Ref<engine::SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

AutoPlayer::Counter AutoPlayer::CounterOf(const engine::SceneObject& target) {
    const CastTarget* t = target.Get<CastTarget>();
    if (!t || t->TargetShape() == CastTarget::Shape::group) return Counter::None;
    if (t->TargetShape() == CastTarget::Shape::wall) return Counter::Any;
    // A group member is judged as its group, which takes the hits for it.
    const engine::Transform* parent = target.GetTransform().Parent();
    const CastTarget* group = parent ? parent->GetSceneObject().Get<CastTarget>() : nullptr;
    if (group && group->TargetShape() == CastTarget::Shape::group) t = group;
    const std::optional<CounterRule::Element> counter = CounterRule::CounterOf(*t);
    if (!counter) return Counter::Any;
    switch (*counter) {
        case CounterRule::Element::fire:
            return Counter::Fire;
        case CounterRule::Element::ice:
            return Counter::Ice;
        case CounterRule::Element::earth:
            return Counter::Earth;
    }
    return Counter::Any;
}

AutoPlayer::SwipeDirection AutoPlayer::SwipeFor(Counter element) {
    switch (element) {
        case Counter::Ice:
            return SwipeDirection::Right;
        case Counter::Earth:
            return SwipeDirection::Up;
        default:
            return SwipeDirection::Left;
    }
}

void AutoPlayer::SwipePath(SwipeDirection direction, engine::Vec2 screen, engine::Vec2& from,
                           engine::Vec2& to) {
    // The rule compares press minus release: a finger going right is reported as Left, going left
    // as Right, and any rise as Up. Sideways swipes stay exactly level so that they raise no Up;
    // the upward one keeps its x.
    // A screen too narrow for the full travel gets what fits.
    const engine::Vec2 fits = glm::min(engine::Vec2(kSwipeTravel), screen - engine::Vec2(2.0f));
    engine::Vec2 travel{0.0f};
    switch (direction) {
        case SwipeDirection::Left:
            travel.x = fits.x;
            break;
        case SwipeDirection::Right:
            travel.x = -fits.x;
            break;
        case SwipeDirection::Up:
            travel.y = fits.y;
            break;
        case SwipeDirection::Down:
            travel.y = -fits.y;
            break;
    }
    // Both ends on the screen, one pixel in from its edges.
    const engine::Vec2 lo = glm::max(engine::Vec2(1.0f), engine::Vec2(1.0f) - travel);
    const engine::Vec2 hi = glm::max(lo, screen - engine::Vec2(1.0f) - glm::max(travel, engine::Vec2(0.0f)));
    from = glm::clamp(from, lo, hi);
    to = from + travel;
}

bool AutoPlayer::FindPlayer() {
    if (player_ && view_ && launch_) return true;
    // A new level scene: a new character, which needs its own first touch.
    player_ = engine::FindFirst<PlayerController>();
    if (!player_) return false;
    view_ = player_->Get<PlayerViewController>();
    launch_ = player_->Get<LaunchController>();
    if (!tutorial_) tutorial_ = engine::FindFirst<Vendrel::UI::TutorialController>();
    tapped_ = false;
    wait_ = kFramesAfterGesture;  // its first frame must have run before the touch
    return false;
}

void AutoPlayer::FindMenu() {
    // The result panels are hidden (inactive) until a level ends: they are found once, under the
    // menu hub, and watched from then on.
    if (menuLooked_) return;
    Vendrel::UI::MenuUI* menu = Vendrel::UI::MenuUI::Instance.Get();
    if (!menu) return;
    menuLooked_ = true;
    if (auto* win = menu->GetSceneObject().FindInChildren<Vendrel::UI::WinUI>(true)) {
        winPanel_ = &win->GetSceneObject();
        winButton_ = win->GetSceneObject().FindInChildren<engine::Button>(true);
    }
    if (auto* lose = menu->GetSceneObject().FindInChildren<Vendrel::UI::LoseUI>(true)) {
        losePanel_ = &lose->GetSceneObject();
        loseButton_ = lose->GetSceneObject().FindInChildren<engine::Button>(true);
    }
}

void AutoPlayer::Start(engine::Vec2 from, engine::Vec2 to, int moves) {
    gesture_.from = from;
    gesture_.to = to;
    gesture_.moves = moves;
    gesture_.step = 0;
    Continue();
}

void AutoPlayer::Continue() {
    // Step 0 presses, steps 1..moves move evenly toward the end, the last step releases there.
    const int step = gesture_.step++;
    if (step == 0) {
        engine::Input::InjectPointerDown(gesture_.from);
    } else if (step <= gesture_.moves) {
        const float t = static_cast<float>(step) / static_cast<float>(gesture_.moves + 1);
        engine::Input::InjectPointerMove(gesture_.from + (gesture_.to - gesture_.from) * t);
    } else {
        engine::Input::InjectPointerUp(gesture_.to);
        gesture_.step = -1;
        wait_ = kFramesAfterGesture;
    }
}

bool AutoPlayer::PlayAreaPoint(engine::Vec2& point) const {
    InputSystem* input = InputSystem::Instance.Get();
    if (!input) return false;
    const engine::Vec2 screen = engine::Input::ScreenSize();
    const auto& ui = engine::UiSystem::Current();
    for (const engine::Vec2& spot : kTapSpots) {
        const engine::Vec2 p = spot * screen;
        engine::SceneObject* hit = ui.Raycast(p);
        if (engine::EventSystem::FindHandler<engine::IPointerDownHandler>(hit) == &input->GetSceneObject()) {
            point = p;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::ButtonCentre(engine::Button& button, engine::Vec2& centre) {
    engine::SceneObject& object = button.GetSceneObject();
    const engine::Canvas* canvas = object.FindInParents<engine::Canvas>();
    const engine::RectTransform* rect = object.Get<engine::RectTransform>();
    // A screen canvas lays its elements out in screen pixels; world canvases take no taps.
    if (!canvas || canvas->IsWorldSpace() || !rect) return false;
    engine::Vec2 corners[4];
    rect->Corners(corners);
    centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    // Covered by something else (or off the screen): a tap there would not reach it.
    engine::SceneObject* hit = engine::UiSystem::Current().Raycast(centre);
    return engine::EventSystem::FindHandler<engine::IPointerClickHandler>(hit) == &object;
}

bool AutoPlayer::HandleResultPanel() {
    FindMenu();
    const bool win = Shows(winPanel_);
    if (!win && !Shows(losePanel_)) return false;
    engine::Button* button = win ? winButton_.Get() : loseButton_.Get();
    // A person reads the panel before pressing: wait until it has faded in.
    const engine::CanvasGroup* group = (win ? winPanel_ : losePanel_)->Get<engine::CanvasGroup>();
    const bool shown = !group || group->alpha >= 0.99f;
    engine::Vec2 centre;
    // Until it can be pressed (fading, not interactable, covered), the panel is watched and
    // nothing else done.
    if (shown && button && button->IsInteractable() && button->GetSceneObject().ActiveInHierarchy() &&
        ButtonCentre(*button, centre)) {
        Start(centre, centre, 0);
        ++buttonPresses_;
    }
    return true;
}

AutoPlayer::Counter AutoPlayer::HintedElement() const {
    const Vendrel::UI::TutorialController* t = tutorial_.Get();
    if (!t) return Counter::None;
    // A level-0 panel is up while its instruction text is; it stays active after its icon has
    // flown into the legend. The reminders of level 1 go away when they are done with.
    if ((Shows(t->firstTutorial) && Shows(t->firstTutorialText)) || Shows(t->firstTutorialSecondLevel))
        return Counter::Fire;
    if ((Shows(t->secondTutorial) && Shows(t->secondTutorialText)) || Shows(t->secondTutorialSecondLevel))
        return Counter::Ice;
    if ((Shows(t->thirdTutorial) && Shows(t->thirdTutorialText)) || Shows(t->thirdTutorialSecondLevel))
        return Counter::Earth;
    return Counter::None;
}

bool AutoPlayer::Facing(const engine::Transform& target) const {
    const engine::Transform& me = player_->GetTransform();
    engine::Vec3 to = target.Position() - me.Position();
    to.y = 0.0f;
    engine::Vec3 facing = me.Forward();
    facing.y = 0.0f;
    const float lt = std::sqrt(glm::dot(to, to));
    const float lf = std::sqrt(glm::dot(facing, facing));
    if (lt < 1e-4f || lf < 1e-4f) return false;
    return glm::dot(to, facing) / (lt * lf) >= std::cos(glm::radians(kAimDegrees));
}

void AutoPlayer::Step() {
    if (gesture_.step >= 0) {
        Continue();
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (HandleResultPanel()) return;
    if (!FindPlayer()) return;
    const engine::Vec2 screen = engine::Input::ScreenSize();
    engine::Vec2 from = screen * 0.5f;
    if (!tapped_) {
        // The walk starts with a touch of the play area; while something covers it (the loading
        // cover), wait.
        if (!PlayAreaPoint(from)) return;
        tapped_ = true;
        ++taps_;
        Start(from, from, 0);
        return;
    }
    if (!launch_->CanCastNow()) return;
    engine::Transform* target = view_->GetTarget();
    if (!target) return;
    Counter element = HintedElement();
    if (element == Counter::None) element = CounterOf(target->GetSceneObject());
    if (element == Counter::None) return;
    if (element != Counter::Earth && !Facing(*target)) return;
    // The swipe starts on the play area where it can, as a finger would.
    PlayAreaPoint(from);
    engine::Vec2 to;
    SwipePath(SwipeFor(element), screen, from, to);
    ++swipes_;
    Start(from, to, kSwipeMoves);
}
