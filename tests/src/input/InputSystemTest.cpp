// The input system and swipe detection: the swipe table of a finger (and of the desktop keys that
// stand in for one), the pointer handlers, and the full-screen element that feeds them.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"
#include "input/InputSystem.h"
#include "src/GameFixture.h"

namespace {

using engine::Input;
using engine::Vec2;
using Dir = InputSystem::SwipeDirection;

class Swipes : public gametest::GameFixture {
protected:
    // `pointer` puts the input on a full-screen transparent image of a screen canvas, where
    // the interface's event system gives it the pointer; otherwise it sits on a plain object.
    void BootInput(bool pointer) {
        const std::string comps = R"([{"type": "InputSystem"}, {"type": "CustomSwipe"}])";
        const std::string onCanvas = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": "Input", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [0, 0, 0, 0]},
                {"type": "InputSystem"}, {"type": "CustomSwipe"}]}]}]})";
        Boot({{"main.json",
               pointer ? onCanvas : R"({"objects": [{"name": "Input", "components": )" + comps + "}]}"}},
             {"main.json"});
        // The subscriptions come after Boot because input() dereferences the static Instance,
        // which the booted scene's component provides. The step that follows gives the components
        // a frame before a test injects anything.
        input().OnSwipe.Add(this, &Swipes::Swiped);
        input().OnTouch.Add(this, &Swipes::Touched);
        input().OnRelease.Add(this, &Swipes::Released);
        input().OnDragAction.Add(this, &Swipes::Dragged);
        Step();
    }
    InputSystem& input() { return *InputSystem::Instance; }

    // Press and release go into separate frames, so the press position is taken before the release
    // is compared with it. The list is cleared first and returned as a copy, so each call reports
    // its own swipe alone.
    std::vector<Dir> Swipe(Vec2 press, Vec2 release) {
        swipes.clear();
        Input::InjectPointerDown(press);
        Step();
        Input::InjectPointerUp(release);
        Step();
        return swipes;
    }

public:
    std::vector<Dir> swipes;
    // Touch, drag and release share one list so that their order relative to each other can be
    // checked.
    std::vector<std::string> journal;
    void Swiped(Dir d) { swipes.push_back(d); }
    void Touched() { journal.push_back("touch"); }
    void Released() { journal.push_back("release"); }
    void Dragged(Vec2 d) {
        journal.push_back("drag " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y)));
    }
};

TEST_F(Swipes, ReleaseRelativeToPressGivesTheDirections) {
    BootInput(false);
    struct Case {
        Vec2 release;
        std::vector<Dir> expected;
    };
    const Vec2 press{500, 500};
    // Sideways movement must exceed 150: 650 is exactly 150 from the press and gives nothing,
    // while 651 gives Left. Upward movement has no such margin, as a single unit gives Up. The two
    // are judged separately with the sideways one first, so (300, 520) yields Right and then Up.
    // Downward movement adds nothing.
    const std::vector<Case> cases = {
        {{700, 500}, {Dir::Left}}, {{300, 520}, {Dir::Right, Dir::Up}},
        {{640, 900}, {Dir::Up}},   {{650, 500}, {}},
        {{350, 500}, {}},          {{500, 501}, {Dir::Up}},
        {{500, 100}, {}},          {{500, 500}, {}},
        {{800, 200}, {Dir::Left}}, {{651, 510}, {Dir::Left, Dir::Up}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Swipe(press, c.release), c.expected) << c.release.x << "," << c.release.y;
}

TEST_F(Swipes, KeysStandInForAFingerAndGoThroughTheSameTable) {
    BootInput(false);
    struct Case {
        engine::Key key;
        std::vector<Dir> expected;
    };
    // A finger moved right is reported as Left (fire), moved left as Right (ice), up as Up (earth).
    const std::vector<Case> cases = {{engine::Key::RightArrow, {Dir::Left}},
                                     {engine::Key::LeftArrow, {Dir::Right}},
                                     {engine::Key::UpArrow, {Dir::Up}},
                                     {engine::Key::DownArrow, {}},
                                     {engine::Key::Space, {}}};
    for (const auto& c : cases) {
        swipes.clear();
        // Key down and key up arrive before the same step, yet the tap they cause still takes two
        // frames: the pointer goes down at the screen's centre in the first and comes up in the
        // second. Space and the down arrow press the pointer too, but their taps give no
        // direction.
        Input::InjectKey(c.key, true);
        Input::InjectKey(c.key, false);
        Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the key pressed the pointer";
        EXPECT_EQ(Input::MousePosition(), Input::ScreenSize() * 0.5f);
        Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        Step(2);
        EXPECT_EQ(swipes, c.expected) << static_cast<int>(c.key);
    }
}

TEST_F(Swipes, KeysPressedTogetherTapOneAfterTheOther) {
    BootInput(false);
    Input::InjectKey(engine::Key::RightArrow, true);
    Input::InjectKey(engine::Key::UpArrow, true);
    // Both keys go down in one frame, but there is only one pointer, so the second tap waits for
    // the first to be released. The five frames stepped in total leave room for two taps of two
    // frames each.
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::UpArrow)) << "the taps do not hold up the keys";
    Step(4);
    EXPECT_EQ(swipes, (std::vector<Dir>{Dir::Left, Dir::Up}));
}

TEST_F(Swipes, AKeyWhileTheFingerIsDownDoesNotTap) {
    BootInput(false);
    Input::InjectPointerDown({100, 100});
    Step();
    Input::InjectKey(engine::Key::RightArrow, true);
    // Three frames would be enough for a tap to press and release, so one that was wrongly let
    // through would show. The finger is then lifted where it went down, so it adds no swipe of its
    // own and the list must be empty.
    Step(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectPointerUp({100, 100});
    Step();
    EXPECT_TRUE(swipes.empty());
}

TEST_F(Swipes, HandlersRaiseTheirEventsWithTheDragMovement) {
    BootInput(false);
    engine::PointerEventData e;
    e.delta = {12, -3};
    // The handlers are called directly and no frame is stepped, so the events must be raised
    // within the calls. The same event object is reused with a new delta, which shows that each
    // drag reports the movement of its own call. CustomSwipe passes on Down, a direction that no
    // release in the swipe table gives.
    input().OnPointerDown(e);
    input().OnDrag(e);
    e.delta = {-4, 0};
    input().OnDrag(e);
    input().OnPointerUp(e);
    input().CustomSwipe(Dir::Down);
    EXPECT_EQ(journal, (std::vector<std::string>{"touch", "drag 12,-3", "drag -4,0", "release"}));
    EXPECT_EQ(swipes, (std::vector<Dir>{Dir::Down}));
}

TEST_F(Swipes, TheFullScreenElementGivesTouchDragAndRelease) {
    BootInput(true);
    Input::InjectPointerDown({100, 100});
    Step();
    Input::InjectPointerMove({110, 95});
    Step();
    Step();  // no movement, no drag
    // The move and the release are injected for the same frame, and the last movement must still
    // be reported before the release. Its drag is measured from the previous position, 130 - 110 =
    // 20, and not from the press.
    Input::InjectPointerMove({130, 95});
    Input::InjectPointerUp({130, 95});
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"touch", "drag 10,-5", "drag 20,0", "release"}));
    // A move without a press is no drag.
    Input::InjectPointerMove({300, 300});
    Step();
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Swipes, TheFirstInputSystemKeepsTheInstance) {
    Boot({{"main.json", R"({"objects": [{"name": "A", "components": [{"type": "InputSystem"}]},
                                        {"name": "B", "components": [{"type": "InputSystem"}]}]})"}},
         {"main.json"});
    // Both objects carry the component, and A comes first in the scene, so B must not replace it.
    ASSERT_TRUE(InputSystem::Instance);
    EXPECT_EQ(InputSystem::Instance->Name(), "A");
}

}  // namespace
