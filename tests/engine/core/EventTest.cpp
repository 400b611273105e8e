// Events: snapshot raises, removal during a raise, double subscription, and handlers of removed
// components.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

namespace {

// Handlers append here in the order they run. The list is global and outlives a test, so the
// fixture clears it on construction.
std::vector<std::string> g_calls;

// Logs its calls and can change the event's subscriptions from inside a raise, as its flags say.
struct Listener : engine::Component {
    std::string label;
    engine::Event<int>* source = nullptr;
    bool removeSelf = false;
    Listener* removeOther = nullptr;
    bool addLate = false;
    void OnValue(int v) {
        // Logged before any change to the subscriptions, so the entry proves that the call itself
        // took place.
        g_calls.push_back(label + ":" + std::to_string(v));
        if (removeSelf) source->Remove(this, &Listener::OnValue);
        if (removeOther) source->Remove(removeOther, &Listener::OnValue);
        if (addLate) {
            // Cleared first so that only one extra subscription is made; otherwise later raises
            // would keep adding more.
            addLate = false;
            source->Add(this, &Listener::OnValue);
        }
    }
    void Other(int) { g_calls.push_back(label + ":other"); }
};

void FreeHandler(int v) {
    g_calls.push_back("free:" + std::to_string(v));
}

class Events : public testing_support::WorldTest {
protected:
    Events() { g_calls.clear(); }
    Listener& Make(const std::string& label) {
        auto& l = engine::CreateObject(label).AddComponent<Listener>();
        l.label = label;
        l.source = &event;
        return l;
    }
    engine::Event<int> event;
};

TEST_F(Events, RaiseCallsInSubscriptionOrderOverASnapshot) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    event.Add(&a, &Listener::OnValue);
    event.Add(&FreeHandler);
    event.Add(&b, &Listener::OnValue);
    event.Add(&c, &Listener::OnValue);
    a.removeOther = &c;  // removed during the raise: still called by it
    b.addLate = true;    // added during the raise: not called by it
    // The raise works on the four subscriptions present at its start. a removes c and b adds
    // itself again, but both changes only show in the next raise.
    event.Raise(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "free:1", "b:1", "c:1"}));
    g_calls.clear();
    a.removeOther = nullptr;
    event.Raise(2);
    // The list is now a, free, b, b: c is gone and b's late subscription sits at the end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:2", "free:2", "b:2", "b:2"}));
}

TEST_F(Events, AHandlerThatRemovesItselfRunsOnceMore) {
    Listener& a = Make("a");
    a.removeSelf = true;
    event.Add(&a, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1"}));
    EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(Events, DoubleSubscriptionRunsTwiceAndRemoveTakesTheMostRecent) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    // Remove matches the object and the method together, so a's subscription of Other is
    // untouched. Left are a.OnValue, b.OnValue and a.Other.
    event.Remove(&a, &Listener::OnValue);  // the third subscription goes; the first stays
    event.Raise(7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:7", "b:7", "a:other"}));
    event.Remove(&b, &Listener::Other);  // not subscribed: nothing happens
    EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST_F(Events, HandlersOfRemovedComponentsAreSkipped) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    // Destroy takes effect at the end of the frame, so the first raise still reaches a. After Step
    // its subscription is skipped, although nobody called Remove.
    engine::Destroy(&a.GetSceneObject());
    event.Raise(1);  // still present this frame
    Step();
    event.Raise(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST_F(Events, RaiseWithoutSubscribersDoesNothing) {
    event.Raise(3);
    EXPECT_FALSE(event.HasSubscribers());
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
