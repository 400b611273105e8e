// Timed routines: interpolation series at a steady frame, delays, ping-pong, repeats, waits,
// stops and time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "routines/CoroutineTemplate.h"
#include "support/TestSupport.h"

namespace {

using Settings = CoroutineTemplate::Settings;

// Starts jobs on one owner component, advances the world in fixed frames and compares what was
// delivered and when. Quarter-second frames keep the values exact, so most results can be compared
// as text. The first value often arrives inside the start call, before any step, which is why many
// series begin with the current frame.
class Timed : public testing_support::WorldTest {
protected:
    Timed() : owner(&engine::CreateObject("Owner").AddComponent<engine::Component>()) {}
    engine::Component* owner;
    std::vector<std::string> events;

    // "frame:value" for every delivered value, "frame:end" for onEnd.
    std::function<void(float)> Values() {
        return [this](float v) {
            char buf[48];
            // The cast makes the frame number match %llu on any platform, whatever width the
            // counter's type has.
            std::snprintf(buf, sizeof buf, "%llu:%g",
                          static_cast<unsigned long long>(engine::World::Current()->FrameCount()), v);
            events.push_back(buf);
        };
    }
    std::function<void()> End() {
        return [this] { events.push_back(std::to_string(engine::World::Current()->FrameCount()) + ":end"); };
    }
    // Steps the fixture's own world; the tests that create another world call Step on that one
    // directly.
    void Quarter(int frames) { Step(frames, 0.25); }
};

TEST_F(Timed, InterpolationSeriesAtAQuarterSecondFrame) {
    // The jobs last 1 s, so each frame adds 0.25. Ping-pong takes the same time back again and
    // delivers 1 only once, at the turn.
    struct Case {
        const char* name;
        std::shared_ptr<Settings> settings;
        int frames;
        std::vector<std::string> expected;
    };
    auto with = [](auto fill) {
        auto s = std::make_shared<Settings>();
        fill(*s);
        return s;
    };
    std::vector<Case> cases = {
        {"plain", nullptr, 6, {"0:0", "1:0.25", "2:0.5", "3:0.75", "4:1", "4:end"}},
        {"ping-pong",
         with([](Settings& s) { s.pingPong = true; }),
         10,
         {"0:0", "1:0.25", "2:0.5", "3:0.75", "4:1", "5:0.75", "6:0.5", "7:0.25", "8:0", "8:end"}},
        {"delay with the flag",
         with([](Settings& s) {
             // With both set, 0 is delivered at the start and again when the delay ends two frames
             // later; without the flag the first 0 is missing.
             s.delay = 0.5f;
             s.invokeOnceBeforeDelay = true;
         }),
         8,
         {"0:0", "2:0", "3:0.25", "4:0.5", "5:0.75", "6:1", "6:end"}},
        {"delay without the flag",
         with([](Settings& s) { s.delay = 0.5f; }),
         8,
         {"2:0", "3:0.25", "4:0.5", "5:0.75", "6:1", "6:end"}},
        {"repeat with an interval",
         with([](Settings& s) {
             // The end callback comes after each run and before the interval. The run ends at
             // frame 4, 2 s are 8 frames, so the next run starts at 12.
             s.repeat = true;
             s.interval = 2.0f;
         }),
         14,
         {"0:0", "1:0.25", "2:0.5", "3:0.75", "4:1", "4:end", "12:0", "13:0.25", "14:0.5"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        engine::World world;
        engine::Component* o = &engine::CreateObject("O").AddComponent<engine::Component>();
        CoroutineTemplate::LerpCoroutine(o, 1.0f, Values(), End(), c.settings);
        for (int i = 0; i < c.frames; ++i) world.Step(0.25);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(Timed, ClearingRepeatDuringARunEndsAfterThatRunsInterval) {
    auto s = std::make_shared<Settings>();
    s->repeat = true;
    s->interval = 1.0f;
    auto item = CoroutineTemplate::LerpCoroutine(owner, 0.5f, Values(), End(), s);
    Quarter(1);
    // The job shares the settings object and does not copy it, so this change reaches a run
    // already under way. That run finishes at frame 2 and its 1 s interval, four frames, still
    // passes before the routine ends at 6.
    s->repeat = false;
    Quarter(6);
    EXPECT_EQ(events, (std::vector<std::string>{"0:0", "1:0.5", "2:1", "2:end"}));
    EXPECT_TRUE(item->Handle().HasEnded());  // ended at frame 6, one second after the run
}

TEST_F(Timed, ZeroTimeAndOvershootingCurves) {
    // With no time to fill, the job jumps to its final value and ends inside the call. For
    // ping-pong, below, the final value is 0, and a negative time acts like zero.
    CoroutineTemplate::LerpCoroutine(owner, 0.0f, Values(), End());
    EXPECT_EQ(events, (std::vector<std::string>{"0:1", "0:end"}));
    events.clear();
    auto pp = std::make_shared<Settings>();
    pp->pingPong = true;
    CoroutineTemplate::LerpCoroutine(owner, -1.0f, Values(), End(), pp);
    EXPECT_EQ(events, (std::vector<std::string>{"0:0", "0:end"}));

    // A curve that reaches 1.2 at half time carries 2 -> 4 to 4.4.
    auto over = std::make_shared<Settings>();
    // The curve's value is not clamped to 1: at half time it gives 2 + (4 - 2) * 1.2 = 4.4, past
    // the end value, before it comes back to 4.
    over->curve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    std::vector<float> got;
    CoroutineTemplate::LerpCoroutine(
        owner, 1.0f, 2.0f, 4.0f, [&](float v) { got.push_back(v); }, {}, over);
    Quarter(4);
    // One value from the start call and one per frame, so index 2 is half time and index 4 the
    // end.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_NEAR(got[2], 4.4f, 1e-5);
    EXPECT_NEAR(got[4], 4.0f, 1e-5);
}

TEST_F(Timed, TypedInterpolationsFixTheirEndsWhenBuilt) {
    engine::Vec3 start(1, 0, 0), end(3, 0, 0);
    std::vector<engine::Vec3> got;
    auto item =
        CoroutineTemplate::LerpCoroutine(owner, 1.0f, start, end, [&](engine::Vec3 v) { got.push_back(v); });
    start = engine::Vec3(100);  // the job copied its ends
    Quarter(4);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[2], engine::Vec3(2, 0, 0));
    std::vector<engine::Color> colors;
    CoroutineTemplate::LerpCoroutine(owner, 1.0f, engine::Color(0, 0, 0, 0), engine::Color(1, 1, 1, 1),
                                     [&](engine::Color c) { colors.push_back(c); });
    Quarter(1);
    // One frame of 0.25 s into a 1 s blend, with alpha blended like the colour channels.
    EXPECT_EQ(colors.back(), engine::Color(0.25f, 0.25f, 0.25f, 0.25f));
    std::vector<engine::Quat> turns;
    CoroutineTemplate::LerpCoroutine(owner, 1.0f, engine::IdentityQuat(), engine::EulerToQuat({0, 90, 0}),
                                     [&](engine::Quat q) { turns.push_back(q); });
    Quarter(2);
    // The blended rotation must stay a unit quaternion; half way between 0 and 90 degrees it has
    // turned 45.
    EXPECT_NEAR(glm::length(turns.back()), 1.0f, 1e-5);
    EXPECT_NEAR(engine::QuatToEuler(turns.back()).y, 45.0f, 0.5f);
}

TEST_F(Timed, Repetitions) {
    std::vector<std::string> log;
    auto act = [&](int i) { log.push_back(std::to_string(W().FrameCount()) + ":" + std::to_string(i)); };
    auto end = [&] { log.push_back(std::to_string(W().FrameCount()) + ":end"); };

    // With a count and a fixed interval the wait comes before each call, so the first one is at
    // frame 4 and not at 0. The end shares the last call's frame.
    CoroutineTemplate::RepeatCoroutine(owner, 3, 1.0f, act, end);
    Quarter(14);
    EXPECT_EQ(log, (std::vector<std::string>{"4:0", "8:1", "12:2", "12:end"}));

    log.clear();
    // A count of 0 never calls the action, but the end still comes, inside the start call.
    CoroutineTemplate::RepeatCoroutine(owner, 0, 1.0f, act, end);
    EXPECT_EQ(log, (std::vector<std::string>{"14:end"}));

    log.clear();
    CoroutineTemplate::RepeatCoroutine(owner, 3, engine::Vec2(0.25f, 0.5f), act, end);
    EXPECT_EQ(log, (std::vector<std::string>{"14:0"}));  // the first call is inside the start call
    // The test leaves the exact frames of the later calls open and checks only their number and
    // the end. Even three waits of 0.5 s take six frames, so eight are enough.
    Quarter(8);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back().substr(log.back().find(':')), ":end");

    log.clear();
    auto endless = CoroutineTemplate::RepeatCoroutine(owner, 1.0f, act);
    // Frame 22 to 34 holds the calls at 22, 26, 30 and 34. The eight frames after the stop would
    // have brought two more.
    Quarter(12);
    endless->Stop();
    Quarter(8);
    EXPECT_EQ(log, (std::vector<std::string>{"22:0", "26:1", "30:2", "34:3"}));
}

// A second Start on a running job changes nothing: Stop still reaches the running routine.
TEST_F(Timed, ASecondStartKeepsTheRunningJobStoppable) {
    int calls = 0;
    auto endless = CoroutineTemplate::RepeatCoroutine(owner, 1.0f, [&](int) { ++calls; });
    // The run number identifies the routine. If the second Start had begun another one, this would
    // differ and Stop would miss the first.
    const engine::RoutineHandle first = endless->Handle();
    endless->Start();
    EXPECT_TRUE(endless->Handle().IsRunning());
    EXPECT_EQ(endless->Handle().Run(), first.Run());
    Quarter(8);
    // One call inside the start and one each after 4 and 8 frames.
    EXPECT_EQ(calls, 3);
    endless->Stop();
    Quarter(8);
    EXPECT_EQ(calls, 3);
}

TEST_F(Timed, WaitsAndStops) {
    bool ran = false;
    auto item = CoroutineTemplate::WaitAndDoCoroutine(owner, 0.5f, [&] { ran = true; });
    // Stopped with 0.2 s to go; the next 10 frames are a full second, so a wait that survived
    // would have fired.
    Step(3, 0.1);  // 0.3 s
    item->Stop();
    Step(10, 0.1);
    EXPECT_FALSE(ran);
    item->Stop();  // stopping again does nothing

    int at = -1;
    CoroutineTemplate::DoAfterNextFrameCoroutine(owner, [&] { at = static_cast<int>(W().FrameCount()); });
    EXPECT_EQ(at, -1);
    Step();
    // 13 frames have passed in the steps above, so the next one is 14.
    EXPECT_EQ(at, 14);

    CoroutineItem never(owner, CoroutineTemplate::WaitAndDo(1, [] {}), false);
    never.Stop();  // never started: nothing happens
    EXPECT_TRUE(never.Handle().IsEmpty());
}

TEST_F(Timed, TimeScaleSlowsAndFreezesEveryJob) {
    // At scale 0.5 a frame counts for 0.125 s, so 1 s takes 8 frames; at 0 no time passes and
    // neither job finishes.
    struct Case {
        float scale;
        int framesToFinish;  // at 0.25 s frames, -1: never within 40 frames
    };
    for (Case c : {Case{1.0f, 4}, Case{0.5f, 8}, Case{0.0f, -1}}) {
        engine::World world;
        engine::Time::SetTimeScale(c.scale);
        engine::Component* o = &engine::CreateObject("O").AddComponent<engine::Component>();
        int endedAt = -1;
        CoroutineTemplate::LerpCoroutine(
            o, 1.0f, [](float) {}, [&] { endedAt = static_cast<int>(engine::Time::FrameCount()); });
        bool waited = false;
        CoroutineTemplate::WaitAndDoCoroutine(o, 1.0f, [&] { waited = true; });
        // The loop ends in the frame in which the interpolation ends, so the 1 s wait must be over
        // in that same frame for `waited` to hold below.
        for (int i = 0; i < 40 && endedAt < 0; ++i) world.Step(0.25);
        EXPECT_EQ(endedAt, c.framesToFinish) << "scale " << c.scale;
        EXPECT_EQ(waited, c.framesToFinish > 0);
    }
}

TEST_F(Timed, CopiedItemsAreNotStartedAndShareTheJob) {
    std::vector<float> got;
    auto item = CoroutineTemplate::LerpCoroutine(owner, 1.0f, [&](float v) { got.push_back(v); });
    item->Stop();
    // The copy shares the job but has its own, empty handle, so the two frames that follow deliver
    // nothing.
    CoroutineItem copy(*item);
    EXPECT_TRUE(copy.Handle().IsEmpty());
    Quarter(2);
    EXPECT_EQ(got.size(), 1u);
    // Progress is kept in the shared job and not in the item, which is why another item can carry
    // on from the first one's stop. The next value arrives inside this call.
    copy.Start();  // continues where the job stopped, without delivering 0 again
    EXPECT_EQ(got.size(), 2u);
    EXPECT_NE(got.back(), 0.0f);
}

}  // namespace
