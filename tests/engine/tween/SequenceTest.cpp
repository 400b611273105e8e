// Sequences: append, join, insert and intervals on the timeline, start values read when the
// timeline reaches a tween, restart, yoyo and endless loops, kills, targets and the rule that
// a started (or killed) sequence takes no more tweens.
#include <gtest/gtest.h>

#include "engine/tween/Sequence.h"
#include "support/TestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

namespace {

class Sequences : public testing_support::WorldTest {
protected:
    float x = 0, y = 0, z = 0;

    static Tween To(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
    }
    // x: 0 -> 10 in [0, 1], then on to 20 in [1, 2].
    Sequence TwoSteps() { return Tween::NewSequence().Append(To(x, 10, 1)).Append(To(x, 20, 1)); }
};

TEST_F(Sequences, AppendJoinInsertAndIntervals) {
    int done = 0;
    Sequence s = TwoSteps()
                     .Join(To(y, 1, 0.5f))       // starts with the second step, at 1 s
                     .Insert(0.5f, To(z, 1, 1))  // in parallel from 0.5 s
                     .AppendInterval(0.5f)
                     .OnComplete([&] { ++done; });
    Step(30);  // 0.5 s
    EXPECT_NEAR(x, 5, 1e-4f);
    EXPECT_EQ(y, 0);
    EXPECT_NEAR(z, 0, 1e-6f);
    Step(45);                      // 1.25 s
    EXPECT_NEAR(x, 12.5f, 1e-3f);  // the second step started from 10, read when it was reached
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    EXPECT_NEAR(z, 0.75f, 1e-3f);
    Step(45);  // 2 s: every tween has ended, the interval has not
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(s.IsActive());
    Step(30);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(Sequences, DelaysShiftTweensAndEndlessTweensCountOnce) {
    Sequence s = Tween::NewSequence().Append(To(x, 1, 1).SetDelay(0.5f)).Append(To(y, 1, 1).SetLoops(-1));
    Step(60);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Step(90);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, EndlessRestartLoopsRewindToTheStartValues) {
    Sequence s = TwoSteps().SetLoops(-1);
    Step(150);  // 2.5 s: half-way through the first step of the second loop
    EXPECT_NEAR(x, 5, 1e-3f);
    Step(60 * 20);
    EXPECT_NEAR(x, 5, 1e-2f);
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(s.CompletedLoops(), 11);
}

TEST_F(Sequences, YoyoPlaysTheTimelineBackwards) {
    int done = 0;
    TwoSteps().SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    Step(150);  // 2.5 s: the timeline is back at 1.5 s
    EXPECT_NEAR(x, 15, 1e-3f);
    Step(60);  // 3.5 s: at 0.5 s
    EXPECT_NEAR(x, 5, 1e-3f);
    Step(30);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(Sequences, EaseReshapesTheWholeTimeline) {
    Tween::NewSequence().Append(To(x, 1, 1)).SetEase(Ease::OutQuad);
    Step(30);
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(Sequences, KillTakesTheTweensInsideAlong) {
    Tween first = To(x, 10, 1);
    Tween second = To(x, 20, 1);
    Sequence s = Tween::NewSequence().Append(first).Append(second);
    Step(30);
    s.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    Step(30);
    EXPECT_NEAR(x, 5, 1e-4f);

    int done = 0;
    Sequence t = TwoSteps().OnComplete([&] { ++done; });
    Step(10);
    t.Kill(true);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(done, 1);
}

TEST_F(Sequences, AStartedOrKilledSequenceLeavesNewTweensOnTheirOwn) {
    Sequence empty = Tween::NewSequence();
    Step();  // an empty sequence completes in its first update
    EXPECT_FALSE(empty.IsActive());
    Tween late = To(x, 1, 0.25f);
    empty.Append(late);
    Step(15);
    EXPECT_EQ(x, 1);  // it ran by itself

    Sequence running = TwoSteps();
    Step();
    running.Kill();
    running.Append(To(y, 1, 0.25f));
    Step(15);
    EXPECT_EQ(y, 1);
}

TEST_F(Sequences, TargetsInsideAndOutside) {
    engine::Transform& a = engine::CreateObject("A").GetTransform();
    engine::Transform& b = engine::CreateObject("B").GetTransform();
    Sequence s = Tween::NewSequence()
                     .Append(Tween::Move(a, {10, 0, 0}, 1).SetEase(Ease::Linear))
                     .Join(Tween::Move(b, {10, 0, 0}, 1).SetEase(Ease::Linear));
    Step(30);
    // Killing a transform's tweens silences its part; the sequence plays on.
    EXPECT_EQ(Tween::Kill(a), 1);
    Step(15);
    EXPECT_NEAR(a.Position().x, 5, 1e-3f);
    EXPECT_NEAR(b.Position().x, 7.5f, 1e-3f);
    // A removed object's part stops writing as well.
    engine::Destroy(&b.GetSceneObject());
    Step(30);
    EXPECT_FALSE(s.IsActive());

    engine::SceneObject& owner = engine::CreateObject("Owner");
    Sequence owned = TwoSteps().SetTarget(owner);
    EXPECT_EQ(Tween::Kill(owner), 1);
    EXPECT_FALSE(owned.IsActive());
}

}  // namespace
