// Tweens: timing in the tween phase, start values, eases, loops, delays, scaled and unscaled
// time, kills, removed targets, stale handles and the transform shortcuts.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "support/TestSupport.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

using testing_support::ExpectNear;

namespace {

// Runs tweens through the world's update and compares the values they write with ones worked out
// by hand. Most tests start a tween with Linear on the shared x, or use a transform shortcut, then
// step a known number of 1/60 s frames and read the result, so 30 steps are half of a 1 s tween.
// completions is shared by the tweens of a test and shows whether and how often OnComplete ran.
// The lambdas capture the fixture or test locals by reference, so those must outlive the stepping.
class Tweens : public testing_support::WorldTest {
protected:
    float x = 0.0f;
    int completions = 0;

    // Animates x from whatever it holds at the first update to end, at constant speed so expected
    // values are simple fractions. The tween is already created on return, and callers chain
    // loops, delays or targets onto the handle.
    Tween Linear(float end, float duration) {
        return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
    engine::Transform& Make(const std::string& name, Vec3 position = Vec3(0)) {
        engine::Transform& t = engine::CreateObject(name).GetTransform();
        t.SetPosition(position);
        return t;
    }
};

// The turn about y in degrees, 0 when facing +z and 90 when facing +x. atan2 gives -180 to 180, so
// half a turn may come out with either sign; callers take the absolute value there.
float Heading(const engine::Transform& t) {
    Vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(Tweens, RunsInTheTweenPhaseAndCompletesOnce) {
    Tween t = Linear(10, 1);
    EXPECT_EQ(x, 0);  // nothing happens inside the call
    EXPECT_TRUE(t.IsActive());
    Step(30);
    EXPECT_NEAR(x, 5, 1e-4f);
    Step(30);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // More updates after the end must not run the callback again.
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
    Tween::To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 1.0f);
    Step(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, whereas a linear default would give 0.5.
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(Tweens, StartValueIsReadAtTheFirstUpdate) {
    Linear(10, 1);
    x = 4;  // changed after the tween was made, before it ran
    Step(30);
    // Half-way from 4 to 10 is 7; had the start been read when the tween was made, x would be 5.
    EXPECT_NEAR(x, 7, 1e-4f);
}

TEST_F(Tweens, ZeroLengthCompletesInItsFirstUpdate) {
    // With no duration, all three loops finish in one update and OnComplete still runs just once.
    Tween t = Linear(5, 0).SetLoops(3);
    EXPECT_EQ(x, 0);
    Step();
    EXPECT_EQ(x, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, DelayWaitsThenReadsTheStart) {
    Linear(10, 1).SetDelay(0.5f);
    // 15 of the delay's 30 steps, so nothing has been written yet.
    Step(15);
    EXPECT_EQ(x, 0);
    x = 2;  // still in the delay: the tween starts from here
    Step(30);
    // 45 steps are 0.75 s, which is 0.25 s past the delay: a quarter of the way from 2 to 10.
    EXPECT_NEAR(x, 2 + 8 * 0.25f, 1e-3f);
    Step(45);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        // The value expected at 1.25 s, a quarter into the second loop, and the one left once both
        // loops are done.
        float at1_25, end;
    };
    // At a quarter of the second loop Restart is at 2.5 again, Yoyo has come back from 10 to 7.5
    // and Incremental has gone on from 10 to 12.5.
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0},
                          Case{LoopType::Incremental, 12.5f, 20}}) {
        // Each tween reads its start from x, so the previous case's end value has to be cleared
        // first.
        x = 0;
        completions = 0;
        Linear(10, 1).SetLoops(2, c.type);
        Step(75);
        EXPECT_NEAR(x, c.at1_25, 1e-3f) << static_cast<int>(c.type);
        Step(45);
        EXPECT_NEAR(x, c.end, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Tweens, EndlessLoopsNeverComplete) {
    Tween t = Linear(10, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 600 steps are 10 s, or 20 loops of 0.5 s. After an even number of yoyo loops x is rising
    // again, so 15 more steps bring it to 5.
    Step(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_EQ(completions, 0);
    Step(15);
    EXPECT_NEAR(x, 5, 1e-3f);
}

TEST_F(Tweens, ScaledTimeByDefaultUnscaledOnRequest) {
    float unscaled = 0;
    Linear(10, 1);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // At half speed the 30 steps count as 0.25 s for the scaled tween but 0.5 s for the other,
    // hence 2.5 and 5. At scale 0 only the unscaled one moves on and finishes.
    engine::Time::SetTimeScale(0.5f);
    Step(30);
    EXPECT_NEAR(x, 2.5f, 1e-3f);
    EXPECT_NEAR(unscaled, 5, 1e-3f);
    engine::Time::SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(x, 2.5f, 1e-3f);
    EXPECT_EQ(unscaled, 10);
}

TEST_F(Tweens, TimeScaleTween) {
    // Run in unscaled time, so the falling scale does not stretch the tween itself: half-way from
    // 1 to 0.2 is 0.6 after exactly 30 steps.
    Tween::TimeScale(0.2f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Step(30);
    EXPECT_NEAR(engine::Time::TimeScale(), 0.6f, 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    // In scaled time (the default) it slows itself down but still arrives.
    Tween t = Tween::TimeScale(1, 1);
    // The scale starts at 0.2, so a full second of steps adds up to far less than 1 s of scaled
    // time.
    Step(61);
    EXPECT_TRUE(t.IsActive());
    Step(200);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(Tweens, KillStopsKillCompleteFinishes) {
    Tween a = Linear(10, 1);
    Step(30);
    a.Kill();
    Step(30);
    EXPECT_NEAR(x, 5, 1e-4f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());

    // Starts from the 5 that the killed tween left behind. Killing with true jumps to the end
    // value and runs the callback; a second kill finds nothing left to complete.
    Tween b = Linear(20, 1);
    Step(30);
    b.Kill(true);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(completions, 1);
    b.Kill(true);
    EXPECT_EQ(completions, 1);

    // Completing an endless tween finishes the loop it is in.
    Tween c = Linear(30, 1).SetLoops(-1, LoopType::Yoyo);
    // 1.5 loops in: the first went from 20 to 30 and the second is on its way back.
    Step(90);
    c.Kill(true);
    EXPECT_NEAR(x, 20, 1e-4f);  // the second loop plays back toward the start value
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, KillByTargetAndKillAll) {
    engine::Transform& a = Make("A");
    engine::Transform& b = Make("B");
    Tween onTransform = Tween::Move(a, {1, 0, 0}, 1);
    // Linear sets no target of its own, so this tween is tied to the object by hand, while Move
    // above ties itself to its transform.
    Tween onObject = Linear(1, 1).SetTarget(a.GetSceneObject());
    Tween other = Tween::Move(b, {1, 0, 0}, 1);
    Tween free = Linear(1, 1);
    EXPECT_EQ(Tween::RunningCount(), 4);

    EXPECT_EQ(Tween::Kill(a), 1);  // the transform's tweens only: the object is a target of its own
    EXPECT_FALSE(onTransform.IsActive());
    EXPECT_TRUE(onObject.IsActive());
    // The flag completes as well as kills, which is why completions goes up.
    EXPECT_EQ(Tween::Kill(a.GetSceneObject(), true), 1);
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(other.IsActive());

    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(free.IsActive());
    Step();
    EXPECT_EQ(Tween::RunningCount(), 0);
    // Every tween was killed before the first step, so a was never moved.
    EXPECT_EQ(a.Position(), Vec3(0));
}

// A component whose value a tween writes through a setter: once it is removed, the tween must
// not write again (ASan would report the write).
struct Gauge : engine::Component {
    float value = 0;
};

TEST_F(Tweens, RemovedTargetStopsSilently) {
    engine::Transform& t = Make("Mover");
    Gauge& g = engine::CreateObject("Gauge").AddComponent<Gauge>();
    Tween move = Tween::Move(t, {10, 0, 0}, 1).OnComplete([this] { ++completions; });
    // The lambdas hold a bare reference to g that the tween cannot see through. SetTarget ties the
    // tween to the component's life and keeps it from writing after g is gone.
    Tween fill = Tween::To([&g] { return g.value; }, [&g](float v) { g.value = v; }, 1.0f, 1.0f)
                     .SetTarget(g)
                     .OnComplete([this] { ++completions; });
    // Waiting in a delay is no shelter either.
    Tween later = Tween::Move(t, {0, 5, 0}, 1).SetDelay(5);
    Step(10);
    // One removal takes the whole object and the other just a component; tweens on either must end
    // without running OnComplete.
    engine::Destroy(&t.GetSceneObject());
    engine::Destroy(&g);
    Step(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(Tweens, StaleHandlesNameNothing) {
    // A zero-length tween is over after one step, which frees its record for the next tween.
    Tween old = Linear(1, 0);
    Step();
    Tween fresh = Linear(2, 1);
    ASSERT_EQ(old.Id().slot, fresh.Id().slot);  // the record was reused
    old.Kill();
    old.SetEase(Ease::InQuad);
    EXPECT_TRUE(fresh.IsActive());
    Step(30);
    // From 1 to 2 at half time is 1.5; if the old handle's ease had reached the new tween, x would
    // be 1.25.
    EXPECT_NEAR(x, 1.5f, 1e-4f);  // still linear
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(Tweens, CallbacksMayStartTheNextTween) {
    float y = 0;
    Linear(1, 0.5f).OnComplete(
        [&] { Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear); });
    Step(30);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);  // made during the tween phase: it first moves in the next one
    Step(15);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
}

TEST_F(Tweens, ValueKinds) {
    engine::Vec2 v2(0);
    engine::Color c = engine::Color::Clear();
    // The short way from 350 to 30 degrees is 40 degrees through 0, so half-way is 10; the long
    // way round would pass 190.
    engine::Quat q = engine::EulerToQuat({0, 350, 0});
    Tween::To([&] { return v2; }, [&](engine::Vec2 v) { v2 = v; }, engine::Vec2(2, 4), 1)
        .SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color::White(), 1)
        .SetEase(Ease::Linear);
    Tween::To([&] { return q; }, [&](engine::Quat v) { q = v; }, engine::EulerToQuat({0, 30, 0}), 1)
        .SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(v2.x, 1, 1e-4f);
    EXPECT_NEAR(v2.y, 2, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    // Compares turned vectors rather than quaternions, since q and -q are the same rotation.
    ExpectNear(q * engine::kForward,
               engine::EulerToQuat({0, 10, 0}) * engine::kForward);  // through 0, not 180
}

TEST_F(Tweens, CurveEase) {
    Linear(1, 1).SetEase(engine::AnimationCurve::EaseInOut(0, 0, 2, 1));
    Step(15);
    // At a quarter of the tween the 2 s curve is read at 0.5 s, a quarter of its own length: 3t^2
    // - 2t^3 with t = 0.25 gives 0.15625.
    EXPECT_NEAR(x, 3 * 0.0625f - 2 * 0.015625f, 1e-4f);
}

TEST_F(Tweens, MoveShortcuts) {
    engine::Transform& t = Make("Mover", {0, 0, 7});
    Tween::Move(t, {2, 4, 6}, 1).SetEase(Ease::Linear);
    Step(30);
    ExpectNear(t.Position(), {1, 2, 6.5f});
    Step(30);
    ExpectNear(t.Position(), {2, 4, 6});

    // One axis each: two tweens on one transform do not fight.
    Tween::MoveX(t, 3, 1).SetEase(Ease::Linear);
    // Ends half-way through the other two, which must leave y at 5 while they keep writing their
    // own axes.
    Tween::MoveY(t, 5, 0.5f).SetEase(Ease::Linear);
    Tween::MoveZ(t, 0, 1).SetEase(Ease::Linear);
    Step(60);
    ExpectNear(t.Position(), {3, 5, 0});

    // The child's local goal of 1 below a parent at 10 means 11 in world space, so writing the
    // world position instead would show.
    engine::Transform& parent = Make("Parent", {10, 0, 0});
    engine::Transform& child = engine::CreateObject("Child", &parent).GetTransform();
    Tween::LocalMove(child, {1, 0, 0}, 1);
    Tween::Scale(child, 2.0f, 1);
    Step(60);
    ExpectNear(child.Position(), {11, 0, 0});
    ExpectNear(child.LocalScale(), {2, 2, 2});
}

TEST_F(Tweens, RotateShortcuts) {
    engine::Transform& fast = Make("Fast");
    fast.SetEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees by the short way, so after a quarter the heading is 355, read
    // as -5.
    Tween::Rotate(fast, {0, 10, 0}, 1).SetEase(Ease::Linear);
    engine::Transform& spin = Make("Spin");
    // FastBeyond360 keeps the full angle, so 720 degrees are two real turns, although start and
    // end look the same.
    Tween::Rotate(spin, {0, 720, 0}, 1, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // A child of the spinning object: its local angles must still end at 90 about z, whatever the
    // parent does.
    engine::Transform& local = engine::CreateObject("Local", &spin).GetTransform();
    Tween::LocalRotate(local, {0, 0, 90}, 1);
    Step(15);
    EXPECT_NEAR(Heading(fast), -5, 1e-2f);              // the shorter way, through 0
    EXPECT_NEAR(std::fabs(Heading(spin)), 180, 1e-2f);  // a quarter of two turns
    Step(15);
    EXPECT_NEAR(Heading(fast), 0, 1e-2f);
    EXPECT_NEAR(std::fabs(Heading(spin)), 0, 1e-2f);
    Step(30);
    EXPECT_NEAR(Heading(fast), 10, 1e-2f);
    ExpectNear(local.LocalEulerAngles(), {0, 0, 90}, 1e-2f);
}

TEST_F(Tweens, LookAtAndBlendableRotation) {
    engine::Transform& eye = Make("Eye", {0, 0, 0});
    Tween::LookAt(eye, {10, 0, 0}, 1);
    engine::Transform& top = Make("Top");
    Tween::BlendableRotateBy(top, {0, 90, 0}, 1).SetEase(Ease::Linear);
    // Each tween adds its own turn instead of writing an absolute rotation, so different lengths
    // and eases still total 90 + 90 = 180 degrees.
    Tween::BlendableRotateBy(top, {0, 90, 0}, 0.5f).SetEase(Ease::InQuad);
    Step(60);
    ExpectNear(eye.Forward(), {1, 0, 0});
    ExpectNear(top.Forward(), {0, 0, -1});  // the two turns add up to half a turn
    // Incremental loops keep turning on.
    Tween::BlendableRotateBy(top, {0, 90, 0}, 0.5f).SetLoops(3, LoopType::Incremental);
    // Three loops of 0.5 s add 270 degrees to the existing 180; 450 is the same as 90, which faces
    // +x.
    Step(90);
    ExpectNear(top.Forward(), {1, 0, 0});
}

}  // namespace
