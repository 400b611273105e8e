// Routine chains: jobs one after another (trailing waits included, a running job resuming
// where it was stopped), relinking, linking behind an ended item, stops and endless heads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routines/CoroutineTemplate.h"
#include "support/TestSupport.h"

namespace {

using Settings = CoroutineTemplate::Settings;

// Builds chains of short jobs and logs each value and end with its frame number, so one list of
// strings shows the order, the timing and what never ran. A job starts when it is built, when
// Start is called on it, or when the item before it in the chain has finished, its trailing wait
// included.
class Chains : public testing_support::WorldTest {
public:
    Chains()
        : owner(&engine::CreateObject("Owner").AddComponent<engine::Component>()),
          other(&engine::CreateObject("Other").AddComponent<engine::Component>()) {}
    engine::Component* owner;
    engine::Component* other;
    std::vector<std::string> events;

    // Asks for the current world instead of the fixture's own, because the table cases below each
    // run in a new one.
    static std::string Frame() { return std::to_string(engine::World::Current()->FrameCount()); }
    // "frame:label value" for every value, "frame:label end" for onEnd.
    std::function<void(float)> Values(std::string label) {
        // The label is captured by value, since the returned function outlives the parameter. %g
        // prints 1 and 0.5 without trailing zeros, which the expected strings rely on.
        return [this, label](float v) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%g", v);
            events.push_back(Frame() + ":" + label + " " + buf);
        };
    }
    std::function<void()> End(std::string label) {
        return [this, label] { events.push_back(Frame() + ":" + label + " end"); };
    }
    // A half-second interpolation that waits only as a chain link.
    CoroutineChainItemRef Link(const std::string& label, engine::Component* on = nullptr) {
        // The false leaves the job unstarted. At quarter-second frames it delivers 0, 0.5 and 1
        // over two frames once its turn comes.
        return CoroutineTemplate::LerpCoroutine(on ? on : owner, false, 0.5f, Values(label), End(label));
    }
    // Steps whichever world is current (the cases below each make their own).
    static void Quarter(int frames) {
        for (int i = 0; i < frames; ++i) engine::World::Current()->Step(0.25);
    }
};

TEST_F(Chains, JobsRunOneAfterAnotherAfterTheirTrailingWaits) {
    // The interval also counts after a single run, not just between repeats: it holds the next
    // link back for two frames, from 2 to 4.
    auto rest = std::make_shared<Settings>();
    rest->interval = 0.5f;
    auto head = CoroutineTemplate::LerpCoroutine(owner, true, 0.5f, Values("head"), End("head"), rest);
    // Already running when linked: it is stopped now and picks up where it was.
    CoroutineItemRef plain = CoroutineTemplate::LerpCoroutine(other, 0.5f, Values("plain"), End("plain"));
    // Then returns the item just linked, so the next link goes on `a`; calling Then on `head`
    // again would replace `a`.
    auto a = head->Then(Link("a"));
    auto b = a->Then(plain);
    // The last event is due at frame 8; the four spare frames would show anything that ran twice.
    Quarter(12);

    EXPECT_EQ(events, (std::vector<std::string>{
                          "0:head 0", "0:plain 0",                       // both first steps run at once
                          "1:head 0.5", "2:head 1", "2:head end",        // then half a second of rest
                          "4:a 0", "5:a 0.5", "6:a 1", "6:a end",        // the zero wait ends a frame later
                          "7:plain 0.5", "8:plain 1", "8:plain end"}));  // no second 0
    EXPECT_EQ(a->ParrentCoroutine(), head);
    EXPECT_EQ(b->ParrentCoroutine(), a);
    EXPECT_EQ(head->ParrentCoroutine(), nullptr);
}

TEST_F(Chains, AChainRunsOnWhenNobodyKeepsItsItems) {
    // No variable holds any of these items, so the chain has to keep them alive by itself. The
    // wait has no trailing interval, so `a` starts in the same frame 1. It ends at 3, its zero
    // wait at 4, and the last job runs one frame later, at 5.
    CoroutineTemplate::WaitAndDoCoroutine(
        owner, 0.25f, [this] { events.push_back(Frame() + ":wait"); }, true)
        ->Then(Link("a", other))
        ->Then(CoroutineTemplate::DoAfterNextFrameCoroutine(
            owner, [this] { events.push_back(Frame() + ":next"); }, false));
    Quarter(6);
    EXPECT_EQ(events, (std::vector<std::string>{"1:wait", "1:a 0", "2:a 0.5", "3:a 1", "3:a end", "5:next"}));
}

TEST_F(Chains, WhatStartsBehindTheHead) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>(Chains&)> run;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"a second Then replaces the first link",
         [](Chains& t) {
             auto head = t.Link("head");
             head->Then(t.Link("x"));
             // Replaces the link to x. The head ends at frame 2 and its zero wait a frame later,
             // so y begins at 3.
             head->Then(t.Link("y"));
             head->Start();
             t.Quarter(6);
             return t.events;
         },
         {"0:head 0", "1:head 0.5", "2:head 1", "2:head end", "3:y 0", "4:y 0.5", "5:y 1", "5:y end"}},
        {"Then behind an item whose step has finished is never started",
         [](Chains& t) {
             auto head =
                 CoroutineTemplate::LerpCoroutine(t.owner, true, 0.5f, t.Values("head"), t.End("head"));
             // The job ends at frame 2, so by frame 4 nothing is left running that could start a
             // later link. The empty handle checked below confirms that `late` never started.
             t.Quarter(4);
             auto late = head->Then(t.Link("late"));
             t.Quarter(4);
             EXPECT_FALSE(late->Handle());
             return t.events;
         },
         {"0:head 0", "1:head 0.5", "2:head 1", "2:head end"}},
        {"a stopped head finishes its job and drops the rest",
         [](Chains& t) {
             auto head =
                 CoroutineTemplate::LerpCoroutine(t.owner, true, 0.5f, t.Values("head"), t.End("head"));
             head->Then(t.Link("a"));
             t.Quarter(1);
             // Stop gives up the rest of the chain but not the job already under way: it still
             // delivers 1 and its end at frame 2.
             head->Stop();
             t.Quarter(6);
             return t.events;
         },
         {"0:head 0", "1:head 0.5", "2:head 1", "2:head end"}},
        {"the owner stopping all its routines ends the job and the chain",
         [](Chains& t) {
             auto head =
                 CoroutineTemplate::LerpCoroutine(t.owner, true, 0.5f, t.Values("head"), t.End("head"));
             head->Then(t.Link("a", t.other));
             t.Quarter(1);
             // Harsher than stopping the head: the running job dies too, before its value at frame
             // 2. The link sits on another component and still does not start, because the head's
             // routine was to start it.
             t.owner->StopAllRoutines();
             t.Quarter(6);
             return t.events;
         },
         {"0:head 0", "1:head 0.5"}},
        {"a job already running elsewhere holds the chain",
         [](Chains& t) {
             CoroutineItemRef plain =
                 CoroutineTemplate::LerpCoroutine(t.owner, 0.5f, t.Values("plain"), t.End("plain"));
             // The chain item wraps a job that runs under another item. Start does not take it
             // over, so plain plays through once and `a` never gets its turn. Linking a running
             // item with Then, as in the first test, stops and resumes it instead.
             auto head = std::make_shared<CoroutineChainItem>(*plain);
             head->Then(t.Link("a"));
             head->Start();
             t.Quarter(6);
             return t.events;
         },
         {"0:plain 0", "1:plain 0.5", "2:plain 1", "2:plain end"}},
        {"an endless repetition never lets the next item start",
         [](Chains& t) {
             // Without a count the repetition has no end, so the link behind it waits for good.
             // The first tick comes inside the call, the others two frames apart.
             auto head = CoroutineTemplate::RepeatCoroutine(t.owner, true, 0.5f, [&t](int i) {
                 t.events.push_back(Frame() + ":tick " + std::to_string(i));
             });
             head->Then(t.Link("a"));
             t.Quarter(5);
             return t.events;
         },
         {"0:tick 0", "2:tick 1", "4:tick 2"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case restarts the frame numbers at 0. The owners must be made again
        // inside it, since the previous case's components went with their world.
        engine::World world;
        owner = &engine::CreateObject("O").AddComponent<engine::Component>();
        other = &engine::CreateObject("P").AddComponent<engine::Component>();
        events.clear();
        EXPECT_EQ(c.run(*this), c.expected);
    }
}

}  // namespace
