// The singleton base: the first live instance keeps the place, a removed one counts as empty
// (and reading it says so in the log), and the next one created then takes over.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "util/MonoSingletons.h"

namespace hub {
class Radio : public MonoSingletons<Radio> {};
}  // namespace hub

namespace {

class Singletons : public testing_support::WorldTest {
protected:
    hub::Radio& Make(const char* name) { return engine::CreateObject(name).AddComponent<hub::Radio>(); }
};

TEST_F(Singletons, FirstInstanceKeepsThePlaceUntilRemoved) {
    hub::Radio& first = Make("First");
    hub::Radio& second = Make("Second");
    EXPECT_EQ(hub::Radio::Instance(), &first);
    EXPECT_TRUE(!second.IsMarkedForRemoval() &&
                second.GetSceneObject().ActiveSelf());  // the duplicate is left alone

    engine::Log::Clear();
    engine::Destroy(&first.GetSceneObject());
    Step();
    EXPECT_EQ(hub::Radio::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "hub::Radio MonoSingletons is null"));

    hub::Radio& third = Make("Third");
    EXPECT_EQ(hub::Radio::Instance(), &third);
}

}  // namespace
