// Frame routines: waits, the first step inside the start call, stopping and restarting, waiting
// on routines and operations, and the routines' bond with their owner.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"

using coretest::Recorder;
using engine::Routine;

namespace {

// Counts one tick per step, the first inside the start call.
Routine CountFrames(int& ticks) {
    // ticks is a reference kept in the coroutine, so the caller's variable must live as long as
    // the routine can still be resumed.
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

class Routines : public testing_support::WorldTest {
protected:
    // The base fixture is constructed first, so its world is there when the owner is created. The
    // journal is cleared afterwards to drop whatever the creation wrote.
    Routines() : owner(engine::CreateObject("Owner").AddComponent<Recorder>("Owner")) {
        coretest::Journal().clear();
    }
    Recorder& owner;
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(W().FrameCount())); }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCallAndNextFrameWaitsOneFrame) {
    // A lambda coroutine reads its captures from the closure object, not from its own frame. The
    // closure is therefore a named local that outlives the steps; a temporary one would be gone by
    // the first resume.
    auto body = [this]() -> Routine {
        Note("a");
        co_await engine::NextFrame();
        Note("b");
        co_await engine::NextFrame();
        Note("c");
    };
    auto h = owner.StartRoutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    EXPECT_TRUE(h.IsRunning());
    // Frame 1 gives b and frame 2 gives c and the end; the third step shows that nothing more
    // runs.
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
    EXPECT_TRUE(h.HasEnded());
    EXPECT_EQ(owner.RunningRoutineCount(), 0);
}

TEST_F(Routines, WaitSecondsAtASteadyQuarterSecondFrame) {
    struct Case {
        float timeScale;
        double seconds;
        int expectedFrame;  // frame in which the routine resumes
    };
    // Each step is 0.25 s of real time. At scale 1, 1.0 s takes 4 frames and 0.3 s rounds up to 2,
    // while zero and negative waits still cost one frame. At scale 0.5 a frame counts 0.125 s, so
    // 1.0 s takes 8. At scale 0 the time never passes and resumedAt keeps its -1.
    for (Case c : {Case{1.0f, 1.0, 4}, Case{1.0f, 0.3, 2}, Case{1.0f, 0.0, 1}, Case{1.0f, -1.0, 1},
                   Case{0.5f, 1.0, 8}, Case{0.0f, 0.25, -1}}) {
        // A world per case starts the frame count from 0 again, which expectedFrame relies on.
        engine::World world;
        engine::Time::SetTimeScale(c.timeScale);
        Recorder& r = engine::CreateObject("O").AddComponent<Recorder>("O");
        int resumedAt = -1;
        auto body = [&]() -> Routine {
            co_await engine::WaitSeconds(c.seconds);
            resumedAt = static_cast<int>(engine::Time::FrameCount());
        };
        r.StartRoutine(body());
        for (int i = 0; i < 20; ++i) world.Step(0.25);
        EXPECT_EQ(resumedAt, c.expectedFrame) << "scale " << c.timeScale << " seconds " << c.seconds;
    }
}

TEST_F(Routines, WaitingOnARoutineResumesRightAfterItEnds) {
    auto inner = [this]() -> Routine {
        co_await engine::WaitSeconds(0.5);
        Note("inner end");
    };
    auto outer = [this, inner]() -> Routine {
        auto h = owner.StartRoutine(inner());
        co_await h;
        Note("outer resumed");
        // Waiting on a routine that has already ended goes on at once.
        auto quick = [this]() -> Routine {
            Note("quick");
            co_return;
        };
        auto q = owner.StartRoutine(quick());
        co_await q;
        Note("after quick");
    };
    owner.StartRoutine(outer());
    // Two steps of 0.25 s use up the inner wait of 0.5 s. Everything after it then happens in
    // frame 2: outer resumes, quick runs to its end inside StartRoutine, and waiting on its handle
    // costs no frame.
    Step(2, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end@2", "outer resumed@2", "quick@2", "after quick@2"}));
}

TEST_F(Routines, StoppedRoutineCanBeStartedAgainAndContinuesWhereItStopped) {
    int step = 0;
    auto body = [&]() -> Routine {
        for (;;) {
            ++step;
            co_await engine::NextFrame();
        }
    };
    // Held in a variable because the same routine is handed to StartRoutine twice, the second time
    // by another owner.
    Routine r = body();
    auto h1 = owner.StartRoutine(r);
    EXPECT_EQ(step, 1);
    Step(2);
    EXPECT_EQ(step, 3);
    owner.StopRoutine(h1);
    Step(3);
    EXPECT_EQ(step, 3);
    Recorder& other = engine::CreateObject("Other").AddComponent<Recorder>("Other");
    auto h2 = other.StartRoutine(r);  // resumes at once, its pending wait dropped
    EXPECT_EQ(step, 4);
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_TRUE(h2.IsRunning());
    owner.StopRoutine(h1);  // an old handle does not stop the new run
    Step();
    // One more than before: the new run is still going, although the old handle was stopped just
    // above.
    EXPECT_EQ(step, 5);
}

TEST_F(Routines, StoppingAWaiterLeavesItsTargetAndAStoppedTargetLeavesItsWaiter) {
    bool targetDone = false, waiterDone = false;
    auto target = [&]() -> Routine {
        co_await engine::WaitSeconds(0.5);
        targetDone = true;
    };
    engine::RoutineHandle th = owner.StartRoutine(target());
    auto waiter = [&]() -> Routine {
        // th is captured by reference and read in the waiter's first step, inside StartRoutine, so
        // it must hold the target's handle before the waiter is started.
        co_await th;
        waiterDone = true;
    };
    auto wh = owner.StartRoutine(waiter());
    owner.StopRoutine(wh);
    // Four steps make 1 s, twice the target's wait, so a flag that is still false means the
    // routine was never resumed, not that it was late.
    Step(4, 0.25);
    EXPECT_TRUE(targetDone);
    EXPECT_FALSE(waiterDone);

    targetDone = false;
    th = owner.StartRoutine(target());
    owner.StartRoutine(waiter());
    owner.StopRoutine(th);
    Step(4, 0.25);
    EXPECT_FALSE(targetDone);
    EXPECT_FALSE(waiterDone);
}

TEST_F(Routines, DeactivationEndsRoutinesAndDisablingDoesNot) {
    int ticks = 0;
    owner.StartRoutine(CountFrames(ticks));
    owner.SetEnabled(false);
    Step(2);
    // One tick from the start call and two from the frames spent disabled.
    EXPECT_EQ(ticks, 3);
    owner.SetEnabled(true);
    owner.GetSceneObject().SetActive(false);
    Step(2);
    EXPECT_EQ(ticks, 3);
    owner.GetSceneObject().SetActive(true);
    Step(2);
    // Activating the object again does not bring the routine back; it has ended for good, as the
    // count of 0 below confirms.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(owner.RunningRoutineCount(), 0);
}

TEST_F(Routines, RemovingTheOwnerEndsItsRoutines) {
    int ticks = 0;
    owner.StartRoutine(CountFrames(ticks));
    engine::Destroy(&owner);
    Step(3);
    EXPECT_EQ(ticks, 2);  // the frame of the removal still ran it
}

TEST_F(Routines, WaitingOnAnOperationResumesInTheFirstPhaseAfterItIsDone) {
    engine::AsyncOperation op;
    auto body = [&]() -> Routine {
        co_await op;
        Note("done");
    };
    owner.StartRoutine(body());
    Step(2);
    EXPECT_TRUE(log.empty());
    // Completed between frames 2 and 3, so the waiter can go on in frame 3 at the earliest.
    op.Complete(W().FrameCount());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"done@3"}));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    int other = 0;
    auto bad = []() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    };
    auto good = [&]() -> Routine {
        for (;;) {
            ++other;
            co_await engine::NextFrame();
        }
    };
    owner.StartRoutine(bad());
    owner.StartRoutine(good());
    Step(3);
    // One tick in the start call and one in each of 3 frames. The bad routine was started first
    // and throws in frame 1, so the good one's tick in that same frame shows that the exception
    // did not cut the frame short.
    EXPECT_EQ(other, 4);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(owner.RunningRoutineCount(), 1);
}

TEST_F(Routines, RoutinesResumeInTheOrderTheyWereStarted) {
    // The name is taken by value so that the coroutine keeps its own copy across the wait; a
    // reference to the temporary string would dangle.
    auto tagged = [this](std::string name) -> Routine {
        co_await engine::NextFrame();
        Note(name);
    };
    Recorder& second = engine::CreateObject("Second").AddComponent<Recorder>("Second");
    // The owners alternate on purpose: resuming owner by owner would put x and z next to each
    // other, and only the order of starting gives x, y, z.
    second.StartRoutine(tagged("x"));
    owner.StartRoutine(tagged("y"));
    second.StartRoutine(tagged("z"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"x@1", "y@1", "z@1"}));
}

}  // namespace
