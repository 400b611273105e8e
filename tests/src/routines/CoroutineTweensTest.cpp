// Transform and colour interpolations: driven axes, spaces, relative targets, held angles,
// alpha fades, ping-pong and delays.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "routines/CoroutineTweens.h"
#include "support/TestSupport.h"

namespace {

using Axis = CoroutineTweens::Axis;
using engine::Space;
using engine::Vec3;
using testing_support::ExpectNear;

// Starts tweens on a "Mover" object, and on other objects where a form takes a target, then steps
// the world by fixed times and compares the result with values worked out by hand. Most runs last
// one second and are stepped in quarters, so progress falls on simple fractions. Between steps
// some tests write to the same transform or image, as another script would, to see what a tween
// overwrites and what it leaves alone. The later tests cover delays, invalid axes, the overloads
// of Rotate and whole chains.
class Tweens : public testing_support::WorldTest {
protected:
    Tweens() : object(&engine::CreateObject("Mover")), owner(&object->AddComponent<engine::Component>()) {}
    engine::Transform& T() { return object->GetTransform(); }
    // 0.25 has an exact binary form, so four steps add up to exactly one second with no rounding
    // left over.
    void Quarter(int frames) { Step(frames, 0.25); }
    engine::SceneObject* object;
    engine::Component* owner;
};

TEST_F(Tweens, MoveOnOneAxisLeavesTheOthersToWhoeverMovesThem) {
    T().SetPosition({1, 2, 3});
    CoroutineTweens::MoveTo(owner, Vec3(9, 9, 9), 1.0f, Axis::Y);
    Quarter(1);
    // y goes from 2 to 9, so a quarter of the way is 2 + 7 * 0.25 = 3.75. The 9s given for x and z
    // are ignored.
    ExpectNear(T().Position(), {1, 3.75f, 3});
    // y is written back unchanged, so only the undriven axes are disturbed.
    T().SetPosition({5, T().Position().y, -1});  // someone else moves x and z
    Quarter(3);
    ExpectNear(T().Position(), {5, 9, -1});
}

TEST_F(Tweens, RotationHoldsItsUndrivenAnglesAtTheirStart) {
    T().SetEulerAngles({10, 350, 20});
    int ended = 0;
    CoroutineTweens::RotateTo(owner, 1.0f, Vec3(0, 10, 0), Axis::Y, Space::World, [&] { ++ended; });
    Quarter(2);
    // Halfway from 350 down to 10 through 180: 180, not 0.
    ExpectNear(T().EulerAngles(), {10, 180, 20}, 1e-2f);
    // Unlike a move on one axis, a rotation writes all three angles: the 40 and 50 set here are
    // replaced by the starting 10 and 20.
    T().SetEulerAngles({40, 180, 50});  // someone else turns x and z
    Quarter(2);
    ExpectNear(T().EulerAngles(), {10, 10, 20}, 1e-2f);
    EXPECT_EQ(ended, 1);
}

TEST_F(Tweens, RelativeStartersAddToWhereTheTransformIsAtTheCall) {
    engine::SceneObject& parent = engine::CreateObject("Parent");
    parent.GetTransform().SetPosition({0, 5, 0});
    parent.GetTransform().SetEulerAngles({0, 45, 0});
    T().SetParent(&parent.GetTransform(), false);
    T().SetLocalEulerAngles({0, 30, 0});
    T().SetLocalPosition({1, 0, 0});
    // Taken before the starters run, because the offset counts from the position at the call.
    const Vec3 world = T().Position();
    // In its own space the turn adds to the local angle, 30 + 90 = 120, and the parent's 45 does
    // not enter into it.
    CoroutineTweens::Rotate(owner, 1.0f, Vec3(0, 90, 0), Axis::ALL, Space::Self);
    // The first number is the duration and the other three are the offset. The offset points
    // straight up, a direction that a parent turned only about y does not change.
    CoroutineTweens::MoveTo(owner, 1.0f, 0.0f, 1.0f, 0.0f);
    Quarter(4);
    ExpectNear(T().LocalEulerAngles(), {0, 120, 0}, 1e-2f);
    ExpectNear(T().Position(), world + Vec3(0, 1, 0));
}

TEST_F(Tweens, AlphaFadeKeepsTheColourAndEndsAtTheTarget) {
    engine::SceneObject& o = engine::CreateObject("Cover");
    auto& image = o.AddComponent<engine::Image>();
    image.color = engine::Color::Black();
    std::vector<float> alphas;
    bool endedAtZero = false;
    // The end callback reads the image itself, so it proves that the final alpha was written
    // before the callback ran.
    CoroutineTweens::ChangeAlpha(owner, 0.2f, &image, 0.0f, [&] { endedAtZero = image.color.a == 0.0f; });
    alphas.push_back(image.color.a);
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.05);
        alphas.push_back(image.color.a);
        EXPECT_EQ(image.color.r + image.color.g + image.color.b, 0.0f);
    }
    EXPECT_FLOAT_EQ(alphas.front(), 1.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 0.0f);
    // Sorted when read from the back means that the alpha never rises from one step to the next.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
    EXPECT_TRUE(endedAtZero);
}

TEST_F(Tweens, PingPongScaleGoesThereAndBack) {
    auto settings = std::make_shared<CoroutineTemplate::Settings>(false, 0.0f, true);
    bool ended = false;
    CoroutineTweens::ScaleTo(
        owner, Vec3(0.9f), 1.0f, Axis::ALL, [&] { ended = true; }, settings);
    // The duration counts for one leg: 0.9 is reached after four quarters and 1 again after eight.
    // The end callback belongs to the whole trip, so it must not run at the turn.
    Quarter(4);
    ExpectNear(T().LocalScale(), Vec3(0.9f));
    EXPECT_FALSE(ended);
    Quarter(4);
    ExpectNear(T().LocalScale(), Vec3(1.0f));
    EXPECT_TRUE(ended);
}

TEST_F(Tweens, ADelayedFadeDeliversNothingBeforeItsDelayUnlessAsked) {
    engine::SceneObject& o = engine::CreateObject("Hint");
    auto& image = o.AddComponent<engine::Image>();
    image.color.a = 0.5f;
    auto settings = std::make_shared<CoroutineTemplate::Settings>(false, 0.5f, true);
    CoroutineTweens::ChangeAlpha(owner, 1.0f, &image, 1.0f, {}, settings);
    image.color.a = 0.3f;  // nothing writes it before the delay is over
    Quarter(1);
    EXPECT_FLOAT_EQ(image.color.a, 0.3f);
    // At 0.5 s the delay is over and the run delivers its first value, the captured 0.5, over the
    // 0.3 written meanwhile.
    Quarter(1);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f) << "the run starts from the value captured at the call";

    // With invokeOnceBeforeDelay the start value arrives inside the call, then nothing until
    // the delay is over.
    auto& other = engine::CreateObject("Other").AddComponent<engine::Image>();
    other.color.a = 0.2f;
    auto early = std::make_shared<CoroutineTemplate::Settings>(true, 0.5f);
    CoroutineTweens::ChangeAlpha(owner, 1.0f, &other, 1.0f, {}, early);
    // Overwrites the start value delivered inside the call. The 0.7 lasts until the delay ends,
    // when the captured 0.2 is written again.
    other.color.a = 0.7f;
    Quarter(1);
    EXPECT_FLOAT_EQ(other.color.a, 0.7f);
    Quarter(1);
    EXPECT_FLOAT_EQ(other.color.a, 0.2f);
}

TEST_F(Tweens, AnAxisOutOfRangeDrivesNothingButRunsItsCourse) {
    T().SetPosition({1, 2, 3});
    T().SetEulerAngles({0, 30, 0});
    int ended = 0;
    // Valid axes run from 0 to 6, so 9 and -1 miss the range on either side. The end callbacks
    // must still run, or code waiting for them would hang.
    CoroutineTweens::MoveTo(owner, Vec3(9), 1.0f, static_cast<Axis>(9), Space::World, [&] { ++ended; });
    CoroutineTweens::RotateTo(owner, 1.0f, Vec3(90), static_cast<Axis>(-1), Space::World, [&] { ++ended; });
    Quarter(4);
    ExpectNear(T().Position(), {1, 2, 3});
    ExpectNear(T().EulerAngles(), {0, 30, 0}, 1e-3f);
    EXPECT_EQ(ended, 2);
}

}  // namespace

namespace {

TEST_F(Tweens, EveryRotateFormTurnsItsTransformByTheOffset) {
    engine::Transform& other = engine::CreateObject("Other").GetTransform();
    struct Case {
        const char* form;
        // The forms without a transform argument turn the owner's own object, the others the
        // transform they are given.
        engine::Transform* turned;
        std::function<void()> start;
    };
    const Vec3 by(0, 90, 0);
    const Case cases[] = {
        {"owner, value", &T(), [&] { CoroutineTweens::Rotate(owner, 1.0f, by, Axis::ALL, Space::Self); }},
        {"transform, value", &other,
         [&] { CoroutineTweens::Rotate(owner, 1.0f, &other, by, Axis::ALL, Space::Self); }},
        {"owner, x y z", &T(),
         [&] { CoroutineTweens::Rotate(owner, 1.0f, 0.0f, 90.0f, 0.0f, Axis::ALL, Space::Self); }},
        {"transform, x y z", &other,
         [&] { CoroutineTweens::Rotate(owner, 1.0f, &other, 0.0f, 90.0f, 0.0f, Axis::ALL, Space::Self); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Both transforms are reset, since the case before left one of them at 120.
        T().SetLocalEulerAngles({0, 30, 0});
        other.SetLocalEulerAngles({0, 30, 0});
        c.start();
        // Six quarters are 1.5 s for a one-second turn, so the run is over before the next case
        // resets the angles, and a turn that went on past its end would be noticed.
        Quarter(6);
        ExpectNear(c.turned->LocalEulerAngles(), {0, 120, 0}, 1e-2f);
        // The transform that was not meant must keep its 30 degrees, which catches a form that
        // turns the wrong one.
        ExpectNear((c.turned == &T() ? other : T()).LocalEulerAngles(), {0, 30, 0}, 1e-2f);
    }
}

// The chain twins build the plain starters' jobs, read their start values when the chain is
// built, and run one after another behind a head.
TEST_F(Tweens, ChainTwinsRunTheirJobsInTurn) {
    engine::Image& image = engine::CreateObject("Image").AddComponent<engine::Image>();
    image.color = engine::Color(0, 0, 0, 1);
    engine::Transform& other = engine::CreateObject("Other").GetTransform();
    std::vector<std::string> ended;
    // `what` is captured by value because the parameter is gone by the time the callback runs,
    // while `ended` is shared by reference and outlives the chain's steps.
    auto note = [&](const char* what) { return [&ended, what] { ended.emplace_back(what); }; };
    // Only the head is built with true and runs at once. The links pass false and wait for their
    // turn.
    auto head =
        CoroutineTweens::MoveTo(owner, true, Vec3(1, 0, 0), 1.0f, Axis::ALL, Space::World, note("move"));
    head->Then(CoroutineTweens::ScaleTo(owner, false, &other, Vec3(2, 2, 2), 1.0f, Axis::ALL, note("scale")))
        ->Then(CoroutineTweens::Rotate(owner, false, 1.0f, 0.0f, 90.0f, 0.0f, Axis::Y, Space::World,
                                       note("rotate")))
        ->Then(CoroutineTweens::RotateTo(owner, false, 1.0f, &other, Vec3(0, 45, 0), Axis::Y, Space::World,
                                         note("rotate to")))
        ->Then(CoroutineTweens::MoveTo(owner, false, 1.0f, 0.0f, 2.0f, 0.0f, Axis::Y, Space::World,
                                       note("move by")))
        ->Then(CoroutineTweens::ChangeAlpha(owner, false, 1.0f, &image, 0.0f, note("fade")))
        ->Then(CoroutineTweens::ChangeColor(owner, false, 1.0f, &image, engine::Color(1, 0, 0, 1),
                                            note("colour")));
    Quarter(2);
    EXPECT_TRUE(ended.empty());
    ExpectNear(other.LocalScale(), {1, 1, 1});  // the scale waits for the move
    // Seven jobs of one second need 28 quarters. The 42 stepped in all leave room for frames spent
    // between links.
    Quarter(40);
    // Comparing the whole list checks the order and also that each job ended exactly once.
    EXPECT_EQ(ended, (std::vector<std::string>{"move", "scale", "rotate", "rotate to", "move by", "fade",
                                               "colour"}));
    // x = 1 comes from the head and y = 2 from the later move, which drives y alone and so leaves
    // x where the head put it.
    ExpectNear(T().Position(), {1, 2, 0}, 1e-3f);
    ExpectNear(T().EulerAngles(), {0, 90, 0}, 1e-2f);
    ExpectNear(other.LocalScale(), {2, 2, 2}, 1e-3f);
    ExpectNear(other.EulerAngles(), {0, 45, 0}, 1e-2f);
    EXPECT_NEAR(image.color.r, 1.0f, 1e-4f);
    // The fade had brought alpha to 0, and the colour job after it ends on its own target's alpha
    // of 1.
    EXPECT_NEAR(image.color.a, 1.0f, 1e-4f);
}

// The axis values belong to the toolkit's own class, all seven of them.
static_assert(static_cast<int>(CoroutineTemplate::Axis::X) == 0 &&
              static_cast<int>(CoroutineTemplate::Axis::ALL) == 6);

}  // namespace
