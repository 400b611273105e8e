// The hint animations, built in code and stepped at fixed deltas: typing by character and over a
// whole duration, the press-slide-release cycle, the swipe's fade and slide, the tap's flash,
// and hiding an item ending its loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "tutorial/ElementScheme.h"
#include "tutorial/TutorialElementsShow.h"
#include "tutorial/Tutorial_HoldToMove.h"
#include "tutorial/Tutorial_Swipe.h"
#include "tutorial/Tutorial_TapToPlay.h"
#include "tutorial/Tutorial_TypeText.h"
#include "util/Extensions.h"

namespace {

using namespace Vendrel::UI;

class Hints : public testing_support::WorldTest {
protected:
    // Steps of 1/16 s: every time below is a sum of such steps, exactly.
    void Tick(int frames = 1) { Step(frames, 1.0 / 16.0); }
};

TEST_F(Hints, TypedTextShowsOneCharacterPerIntervalForBothTimings) {
    struct Case {
        Tutorial_TypeText::TimeType timing;
        std::vector<std::pair<int, std::string>> probes;  // frame (1/16 s), label
    };
    // "aé€": one, two and three bytes, typed as three characters. time = 0.375 s.
    const Case cases[] = {
        {Tutorial_TypeText::TimeType::FullTime,
         {{1, ""}, {2, "a"}, {3, "a"}, {4, "aé"}, {6, "aé€"}, {20, "aé€"}}},
        {Tutorial_TypeText::TimeType::TimeForEachChar,
         {{5, ""}, {6, "a"}, {11, "a"}, {12, "aé"}, {17, "aé"}, {18, "aé€"}, {40, "aé€"}}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& o = engine::CreateObject("Typed");
        auto& label = o.AddComponent<engine::Text>();
        label.SetText("aé€");
        auto& item = o.AddComponent<Tutorial_TypeText>();
        item.text = &label;
        item.time = 0.375f;
        item.timeType = c.timing;
        item.Play();
        EXPECT_EQ(label.GetText(), "");
        int at = 0;
        for (const auto& [frame, shown] : c.probes) {
            Tick(frame - at);
            at = frame;
            EXPECT_EQ(label.GetText(), shown) << "at " << frame / 16.0 << " s, timing " << int(c.timing);
        }
        engine::Destroy(&o);
        Tick();
    }
}

TEST_F(Hints, AnEmptyTextTypesNothingAndAHiddenLabelTypesItsWholeTextAgain) {
    engine::SceneObject& o = engine::CreateObject("Typed");
    auto& label = o.AddComponent<engine::Text>();
    auto& item = o.AddComponent<Tutorial_TypeText>();
    item.text = &label;
    item.time = 0.0f;
    item.timeType = Tutorial_TypeText::TimeType::FullTime;
    item.Play();  // no characters: no division by zero, nothing to type
    Tick(3);
    EXPECT_EQ(label.GetText(), "");

    engine::SceneObject& p = engine::CreateObject("Typed too");
    auto& label2 = p.AddComponent<engine::Text>();
    label2.SetText("abcd");
    auto& typed = p.AddComponent<Tutorial_TypeText>();
    typed.text = &label2;
    typed.time = 0.125f;
    typed.Play();
    Tick(4);
    EXPECT_EQ(label2.GetText(), "ab");
    Extensions::SetInactive(p);  // hidden half-way
    Tick(4);
    EXPECT_EQ(label2.GetText(), "ab") << "a hidden item's loop has ended";
    typed.Play();
    Tick(8);
    EXPECT_EQ(label2.GetText(), "abcd")
        << "the next showing types the whole text, not what was left on screen";
}

TEST_F(Hints, HoldToMovePressesSlidesAndReleasesEveryIntervalPlusItsLength) {
    engine::SceneObject& o = engine::CreateObject("Hold");
    engine::SceneObject& handObject = engine::CreateObject("Hand");
    auto& hand = engine::RectTransform::Of(handObject);
    auto& item = o.AddComponent<Tutorial_HoldToMove>();
    item.hand = &hand;
    item.moveTime = 1.0f;
    item.pressTime = 0.25f;
    item.interval = 0.5f;
    item.Play();
    // Press 0-0.25 s, slide to 0 in 0.5 s, to 1 in 1 s, back to 0.5 in 0.5 s, release in 0.25 s:
    // 2.5 s of motion (each link of the chain starts a frame after the one before it ends),
    // then a pause, and again every 3 s (0.5 + 2 x 1 + 2 x 0.25).
    Tick(2);
    EXPECT_NEAR(hand.GetTransform().LocalScale().x, 0.9f, 1e-4f) << "half-way down, linearly";
    float lowest = 1.0f, highest = 0.0f;
    int reachedLeft = -1, reachedRight = -1, released = -1;
    for (int frame = 3; frame <= 47; ++frame) {
        Tick();
        const float x = hand.pivot.x;
        EXPECT_FLOAT_EQ(hand.pivot.y, 0.5f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        if (x == 0.0f && reachedLeft < 0) reachedLeft = frame;
        if (x == 1.0f && reachedRight < 0) reachedRight = frame;
        const float scale = hand.GetTransform().LocalScale().x;
        if (scale >= 1.0f - 1e-5f && released < 0) released = frame;
        if (released < 0 && frame >= 4 && frame < 36) {
            EXPECT_NEAR(scale, 0.8f, 1e-4f) << "held down at frame " << frame;
        }
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_NEAR(reachedLeft, 12, 1) << "0.75 s";
    EXPECT_NEAR(reachedRight, 28, 2) << "1.75 s";
    EXPECT_NEAR(released, 40, 4) << "2.5 s";
    EXPECT_NEAR(hand.pivot.x, 0.5f, 1e-5f) << "rests at the centre during the pause";
    Tick(3);  // 3.125 s: the next press is half-way down
    EXPECT_NEAR(hand.GetTransform().LocalScale().x, 0.9f, 1e-4f);
}

TEST_F(Hints, SwipeFadesOutSlidingOneWayThenTheOtherWithoutAPause) {
    engine::SceneObject& o = engine::CreateObject("Swipe");
    engine::SceneObject& handObject = engine::CreateObject("Hand");
    engine::RectTransform::Of(handObject);
    auto& hand = handObject.AddComponent<engine::Image>();
    auto& item = o.AddComponent<Tutorial_Swipe>();
    item.hand = &hand;
    item.moveTime = 1.0f;
    item.Play();
    auto& rect = *hand.Rect();
    struct Probe {
        int frame;
        float pivotX, alpha;
    };
    // Eased in and out, so the half-way points sit exactly in the middle.
    // The second half starts a frame after the first ends (0.5625 s); the next repetition at 1 s.
    const Probe probes[] = {{4, 0.25f, 0.5f}, {8, 0.0f, 0.0f}, {13, 0.75f, 0.5f}, {20, 0.25f, 0.5f}};
    int at = 0;
    for (const Probe& p : probes) {
        Tick(p.frame - at);
        at = p.frame;
        EXPECT_NEAR(rect.pivot.x, p.pivotX, 1e-3f) << "at " << p.frame / 16.0 << " s";
        EXPECT_NEAR(hand.GetColor().a, p.alpha, 1e-3f) << "at " << p.frame / 16.0 << " s";
    }
}

TEST_F(Hints, TapSinksTheHandAndFlashesTheCircleAfterADelay) {
    engine::SceneObject& o = engine::CreateObject("Tap");
    engine::SceneObject& handObject = engine::CreateObject("Hand");
    auto& hand = engine::RectTransform::Of(handObject);
    engine::SceneObject& circleObject = engine::CreateObject("Circle");
    engine::RectTransform::Of(circleObject);
    auto& circle = circleObject.AddComponent<engine::Image>();
    circle.SetColor({1, 0, 0, 1});
    auto& item = o.AddComponent<Tutorial_TapToPlay>();
    item.hand = &hand;
    item.circle = &circle;
    item.moveTime = 1.0f;
    item.interval = 1.0f;
    item.Play();
    EXPECT_FLOAT_EQ(circle.GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(circle.GetColor().g, 1.0f) << "white";
    EXPECT_FLOAT_EQ(circle.GetColor().a, 0.0f);
    Tick(8);  // 0.5 s: the circle waits for its delay (0.65 s)
    EXPECT_NEAR(circle.GetColor().a, 0.0f, 1e-3f);
    EXPECT_LT(hand.GetTransform().LocalScale().x, 0.99f);
    Tick(8);  // 1.0 s: the circle is up, the hand at its lowest
    EXPECT_GT(circle.GetColor().a, 0.5f);
    EXPECT_NEAR(hand.GetTransform().LocalScale().x, 0.9f, 1e-4f);
    Tick(16);  // 2.0 s: both back
    EXPECT_NEAR(hand.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(circle.GetColor().a, 0.0f, 1e-3f);
    Tick(32);  // 4.0 s: the next tap (every 2 x 1 + 1 s) is at its lowest
    EXPECT_NEAR(hand.GetTransform().LocalScale().x, 0.9f, 1e-4f);
}

TEST_F(Hints, TheLegendPulsesItsIconsInTurnWhileTheRingTurnsAndTheArrowPulses) {
    auto icon = [](const char* name) -> engine::Image& {
        engine::SceneObject& o = engine::CreateObject(name);
        engine::RectTransform::Of(o);
        return o.AddComponent<engine::Image>();
    };
    engine::Image &fire = icon("Fire"), &ice = icon("Ice"), &earth = icon("Earth"), &ring = icon("Ring"),
                  &arrow = icon("Arrow");
    engine::SceneObject& legend = engine::CreateObject("Legend");
    auto& scheme = legend.AddComponent<ElementScheme>();
    scheme.fireImage = &fire;
    scheme.iceImage = &ice;
    scheme.earthImage = &earth;
    scheme.arrowsImage = &ring;
    auto& show = legend.AddComponent<TutorialElementsShow>();
    show.arrowImage = &arrow;
    auto scale = [](engine::Image& i) { return i.GetTransform().LocalScale().x; };
    struct Probe {
        float seconds, fire, ice, earth, ringAngle, arrow;
    };
    // 0.3 s per half-pulse: fire up by 0.3 s and back by 0.6 s, then ice, then earth, again
    // from 1.8 s; the ring turns half a turn every 3 s; the arrow pulses every 0.6 s.
    const Probe probes[] = {{0.3f, 1.2f, 1, 1, 18, 1.2f},  {0.6f, 1, 1, 1, 36, 1},
                            {0.9f, 1, 1.2f, 1, 54, 1.2f},  {1.5f, 1, 1, 1.2f, 90, 1.2f},
                            {2.1f, 1.2f, 1, 1, 126, 1.2f}, {4.5f, 1, 1.2f, 1, 270, 1.2f}};
    // The first frame's start phase builds the sequences, and its tween phase moves them.
    float at = 0.0f;
    for (const Probe& p : probes) {
        Step(static_cast<int>(std::lround((p.seconds - at) * 60.0f)));
        at = p.seconds;
        EXPECT_NEAR(scale(fire), p.fire, 0.02f) << p.seconds;
        EXPECT_NEAR(scale(ice), p.ice, 0.02f) << p.seconds;
        EXPECT_NEAR(scale(earth), p.earth, 0.02f) << p.seconds;
        EXPECT_NEAR(ring.GetTransform().LocalEulerAngles().z, p.ringAngle, 0.5f) << p.seconds;
        EXPECT_NEAR(scale(arrow), p.arrow, 0.02f) << p.seconds;
    }
}

}  // namespace
