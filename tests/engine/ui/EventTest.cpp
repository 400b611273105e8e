// Raycast order and the routing of pointer down, up, drag and click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace {

using engine::Vec2;

// Writes every event it hears into a shared log, as "Name:event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IDragHandler,
                 public engine::IPointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const engine::PointerEventData&) override { log_->push_back(Name() + ":down"); }
    void OnPointerUp(const engine::PointerEventData&) override { log_->push_back(Name() + ":up"); }
    void OnDrag(const engine::PointerEventData& e) override {
        log_->push_back(Name() + ":drag " + std::to_string(int(e.delta.x)) + "," +
                        std::to_string(int(e.delta.y)));
    }
    void OnPointerClick(const engine::PointerEventData&) override { log_->push_back(Name() + ":click"); }

private:
    std::vector<std::string>* log_;
};

class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit ClickOnly(int* clicks) : clicks_(clicks) {}
    void OnPointerClick(const engine::PointerEventData&) override { ++*clicks_; }

private:
    int* clicks_;
};

class Raycast : public UiTest {};

TEST_F(Raycast, TheTopmostTargetWins) {
    engine::SceneObject& back = Element("Back", {0, 0}, {200, 200});
    engine::SceneObject& front = Element("Front", {100, 100}, {200, 200});  // later sibling: on top
    engine::SceneObject& child = Element("Child of Back", {150, 150}, {20, 20}, &back);
    EXPECT_EQ(Hit({50, 50}), &back);
    EXPECT_EQ(Hit({150, 150}), &front) << "a later sibling covers an earlier one's children too";
    EXPECT_EQ(Hit({250, 250}), &front);
    EXPECT_EQ(Hit({400, 400}), nullptr);

    // A child over its parent.
    engine::SceneObject& inFront = Element("Child of Front", {10, 10}, {20, 20}, &front);
    EXPECT_EQ(Hit({115, 115}), &inFront);
    (void)child;

    // A higher sort order lies over everything of a lower one, whatever the creation order.
    engine::SceneObject& overlay = W().CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>().sortOrder = 5;
    engine::SceneObject& popup = Element("Popup", {0, 0}, {120, 120}, &overlay);
    EXPECT_EQ(Hit({50, 50}), &popup);
    canvas->sortOrder = 10;
    EXPECT_EQ(Hit({50, 50}), &back);
}

TEST_F(Raycast, HiddenNonTargetsAndNonBlockingGroupsAreSkipped) {
    engine::SceneObject& back = Element("Back", {0, 0}, {300, 300});
    engine::SceneObject& panel = Element("Panel", {0, 0}, {300, 300});
    engine::SceneObject& button = Element("Button", {50, 50}, {100, 100}, &panel);

    // An invisible graphic still catches the pointer while it is a raycast target.
    panel.Get<engine::Image>()->color.a = 0.0f;
    EXPECT_EQ(Hit({200, 200}), &panel);
    panel.Get<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(Hit({200, 200}), &back);
    EXPECT_EQ(Hit({100, 100}), &button);

    // A group that blocks nothing lets the pointer through its whole subtree.
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(Hit({100, 100}), &back);
    group.blocksRaycasts = true;
    EXPECT_EQ(Hit({100, 100}), &button);

    // A hidden parent hides its children from the pointer.
    panel.SetActive(false);
    EXPECT_EQ(Hit({100, 100}), &back);
    panel.SetActive(true);
    // A disabled graphic is not hit either.
    button.Get<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(Hit({100, 100}), &back);
}

TEST_F(Raycast, ARotatedElementIsHitOnlyInsideItsTurnedRectangle) {
    engine::SceneObject& bar = Element("Bar", {300, 600}, {200, 20});
    engine::RectTransform::Of(bar).pivot = {0.5f, 0.5f};
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Hit({300, 680}), &bar);
    EXPECT_EQ(Hit({380, 600}), nullptr);
}

class Routing : public UiTest {
protected:
    std::vector<std::string> log;
    engine::SceneObject& Listening(const std::string& name, Vec2 at, Vec2 size,
                                   engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Element(name, at, size, parent);
        o.AddComponent<Recorder>(&log);
        return o;
    }
};

TEST_F(Routing, PressDragAndReleaseOnOneElement) {
    Listening("A", {0, 0}, {200, 200});
    Down({50, 50});
    Move({60, 55});
    Move({60, 55});  // no movement, no drag
    Move({80, 50});
    Up({80, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:drag 10,5", "A:drag 20,-5", "A:up", "A:click"}));
}

TEST_F(Routing, ReleasedOutsideGivesUpButNoClick) {
    Listening("A", {0, 0}, {200, 200});
    Down({50, 50});
    Up({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:drag 450,450", "A:up"}));
}

TEST_F(Routing, ADragStartedOnOneElementStaysWithItOverAnother) {
    Listening("A", {0, 0}, {200, 200});
    Listening("B", {300, 0}, {200, 200});
    Down({50, 50});
    Move({350, 50});
    Up({350, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:drag 300,0", "A:up"}))
        << "B hears nothing, A no click";
}

TEST_F(Routing, EventsBubbleToTheNearestAncestorWithAHandler) {
    engine::SceneObject& card = Listening("Card", {0, 0}, {300, 300});
    engine::SceneObject& icon = Element("Icon", {10, 10}, {50, 50}, &card);  // no handlers
    int iconClicks = 0;
    Down({20, 20});
    Up({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:up", "Card:click"}));

    // The click goes to the nearest click handler even when the down went higher up.
    icon.AddComponent<ClickOnly>(&iconClicks);
    log.clear();
    Down({20, 20});
    Up({20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:up"}));
    EXPECT_EQ(iconClicks, 1);

    // Pressed on the icon, released on the card beside it: not the same click handler.
    Down({20, 20});
    Up({200, 200});
    EXPECT_EQ(iconClicks, 1);
}

TEST_F(Routing, AnElementRemovedWhilePressedHearsNothingMore) {
    engine::SceneObject& a = Listening("A", {0, 0}, {200, 200});
    Down({50, 50});
    engine::Destroy(&a);
    Step();
    Move({60, 60});
    Up({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"A:down"}));
}

TEST_F(Routing, PointerDataCarriesPositionsAndTheTargets) {
    engine::SceneObject& a = Listening("A", {0, 0}, {200, 200});
    Down({50, 40});
    const engine::PointerEventData& e = engine::EventSystem::Current().LastEvent();
    EXPECT_EQ(e.pressPosition, Vec2(50, 40));
    EXPECT_EQ(e.pressed, &a);
    EXPECT_EQ(e.hovered, &a);
    EXPECT_TRUE(engine::EventSystem::Current().IsPointerOverElement());
}

}  // namespace
