// Calls made with no world running: each says what to do, and those that can be refused are.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Makes engine calls while World::Current() is null. The first test walks a table of lambdas: each
// makes one call and returns true if the result was empty or a default, and the loop then looks in
// the log for the message built from the call's name. CreateObject returns a reference and has no
// empty result to give, so a death test covers it.
struct Lonely : engine::Component {};

engine::Routine Forever() {
    for (;;) co_await engine::NextFrame();
}

TEST(NoWorld, RefusableCallsAreRefusedWithAMessageThatSaysWhatToDo) {
    // A world left running by another test would make the whole table meaningless, so the test
    // stops here.
    ASSERT_EQ(engine::World::Current(), nullptr);
    engine::Log::SetEcho(false);
    Lonely owner;
    struct Case {
        const char* call;
        std::function<bool()> refused;  // true when the call came back empty-handed
    };
    const Case cases[] = {
        {"FindFirst", [] { return engine::FindFirst<Lonely>() == nullptr; }},
        {"FindAll", [] { return engine::FindAll<Lonely>().empty(); }},
        {"FindWithTag", [] { return engine::FindWithTag("Player") == nullptr; }},
        {"Destroy", [&] { return (engine::Destroy(&owner), true); }},
        {"StartRoutine", [&] { return owner.StartRoutine(Forever()).IsEmpty(); }},
        {"PhysicsWorld::Current", [] { return engine::PhysicsWorld::Current() == nullptr; }},
        {"PhysicsWorld::Current",
         [] {
             engine::RaycastHit hit;
             return !engine::Physics::Raycast(engine::Vec3(0), engine::Vec3(0, 0, 1), hit, 10.0f);
         }},
        {"Time", [] { return engine::Time::DeltaTime() == 0.0f && engine::Time::FrameCount() == 0; }},
        {"Random::Range", [] { return engine::Random::Range(3, 9) == 3; }},
    };
    for (const Case& c : cases) {
        // PhysicsWorld::Current has two rows that expect the same message; without clearing, the
        // first row's entry would satisfy the second.
        engine::Log::Clear();
        EXPECT_TRUE(c.refused()) << c.call;
        std::string want = std::string(c.call) + ": no world is running: create an engine::World first";
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, want)) << "no message for " << c.call;
    }
    engine::Log::Clear();
    engine::Log::SetEcho(true);
}

TEST(NoWorldDeathTest, CallsThatMustReturnAnObjectStopWithTheMessage) {
    // EXPECT_DEATH runs the call in a child process, so the stop does not end the test run.
    EXPECT_DEATH(engine::CreateObject("Orphan"),
                 "CreateObject: no world is running: create an engine::World first");
}

}  // namespace
