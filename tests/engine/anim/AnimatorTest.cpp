// The animator: parameters, transitions on bools, floats and triggers, triggers kept until a
// transition takes them, exit times, the procedural pose, disabling, and content errors of
// graphs that name what does not exist.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "support/TestSupport.h"

using engine::Animator;
using engine::Vec3;

using testing_support::ExpectNear;

namespace {

// The robot of the motion fixture: Idle (the body bobs), Walk (the body sways), Attack (the arm
// swings once, then back to Idle).
class Animators : public testing_support::WorldTest {
protected:
    Animators() {
        engine::RegisterEngineTypes();
        auto lib = engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/motion");
        W().SetBuildList(lib->MakeBuildEntries({"scenes/motion.json"}));
        engine::Scene* scene = W().LoadSceneNow(0);
        robot = scene ? scene->Find("Robot")->Get<Animator>() : nullptr;
        if (robot) {
            body = robot->GetTransform().Find("Body");
            arm = robot->GetTransform().Find("Body/Arm");
        }
    }
    Animator* robot = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* arm = nullptr;
};

TEST_F(Animators, BoolAndFloatParametersDriveTransitions) {
    ASSERT_TRUE(robot && body && arm);
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
    EXPECT_FALSE(robot->GetBool("Walk"));
    EXPECT_EQ(robot->GetFloat("Speed"), 0);
    Step();
    robot->SetBool("Walk", true);
    EXPECT_TRUE(robot->GetBool("Walk"));
    Step();
    EXPECT_EQ(robot->CurrentStateName(), "Walk");
    robot->SetFloat("Speed", 2);
    robot->SetBool("Walk", false);
    Step(5);
    EXPECT_EQ(robot->CurrentStateName(), "Walk");  // both conditions must hold to go back
    robot->SetFloat("Speed", 0.1f);
    Step();
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
    robot->SetFloat("Speed", 0.6f);  // the second way into Walk
    Step();
    EXPECT_EQ(robot->CurrentStateName(), "Walk");
}

TEST_F(Animators, TriggersStaySetUntilATransitionTakesThem) {
    ASSERT_TRUE(robot);
    Step();
    robot->SetTrigger("Attack");
    EXPECT_TRUE(robot->GetBool("Attack"));
    Step();
    EXPECT_EQ(robot->CurrentStateName(), "Attack");
    EXPECT_FALSE(robot->GetBool("Attack"));  // used up

    // Set again while attacking: "Any" does not restart the state it is in, so the trigger
    // waits, and is taken as soon as the attack has gone back to Idle.
    robot->SetTrigger("Attack");
    Step(29);  // the clip lasts 0.5 s; its exit time is its end
    EXPECT_EQ(robot->CurrentStateName(), "Attack");
    EXPECT_TRUE(robot->GetBool("Attack"));
    Step(2);
    EXPECT_EQ(robot->CurrentStateName(), "Attack");
    EXPECT_FALSE(robot->GetBool("Attack"));

    // A reset trigger is not taken.
    Step(40);
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
    robot->SetTrigger("Attack");
    robot->ResetTrigger("Attack");
    Step(5);
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
}

TEST_F(Animators, StatesPoseTheirChildrenAndEnteringAStateResetsThem) {
    ASSERT_TRUE(robot && body && arm);
    Step(60);  // Idle, 1 s into its 2 s yoyo bob: at the top
    ExpectNear(body->LocalPosition(), {0, 1.2f, 0}, 1e-3f);
    Step(60);
    ExpectNear(body->LocalPosition(), {0, 1, 0}, 1e-3f);

    robot->SetTrigger("Attack");
    Step();  // entering Attack: the body is back at rest, then the attack pose starts
    ExpectNear(body->LocalPosition(), {0, 1, 0}, 1e-3f);
    Step(7);  // the body squashes and stretches back within the first quarter second
    EXPECT_GT(body->LocalScale().y, 1.1f);
    Step(22);  // 29 frames: the arm has all but swung down (out-quad), the squash is over
    ExpectNear(arm->LocalEulerAngles(), {270, 0, 0}, 0.2f);
    ExpectNear(body->LocalScale(), {1, 1, 1}, 1e-3f);
    EXPECT_NEAR(robot->NormalizedTime(), 29.0f / 30.0f, 1e-3f);
    Step();  // the clip's end is its exit time
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
    ExpectNear(arm->LocalEulerAngles(), {0, 0, 0}, 0.05f);
    ExpectNear(arm->LocalPosition(), {0.5f, 0, 0}, 1e-3f);
}

TEST_F(Animators, ADisabledAnimatorKeepsItsParameters) {
    ASSERT_TRUE(robot);
    Step();
    robot->SetEnabled(false);
    robot->SetTrigger("Attack");
    robot->SetBool("Walk", true);
    const Vec3 pose = body->LocalPosition();
    Step(30);
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
    EXPECT_EQ(body->LocalPosition(), pose);  // standing still
    EXPECT_TRUE(robot->GetBool("Attack"));
    EXPECT_TRUE(robot->GetBool("Walk"));
    robot->SetEnabled(true);
    Step();
    EXPECT_EQ(robot->CurrentStateName(), "Attack");
}

// A clip that has ended holds its last pose without writing it every frame, yet puts it back
// when something else moves the child; a child removed meanwhile is simply no longer posed.
TEST_F(Animators, AHeldPoseComesBackAfterAnotherWriteAndARemovedChildIsSkipped) {
    ASSERT_TRUE(robot && body && arm);
    robot->SetTrigger("Attack");
    Step(20);  // the scale's yoyo is over at 0.25 s: it holds 1 while the arm still swings
    ExpectNear(body->LocalScale(), {1, 1, 1}, 1e-3f);
    const uint64_t held = engine::Transform::NextChangeEpoch();
    Step();
    EXPECT_FALSE(body->ChangedSince(held));  // the held pose is not written again
    body->SetLocalScale({3, 3, 3});
    Step();
    ExpectNear(body->LocalScale(), {1, 1, 1}, 1e-3f);

    engine::Destroy(&arm->GetSceneObject());
    Step();  // removed at the end of this frame
    Step(5);
    EXPECT_EQ(robot->CurrentStateName(), "Attack");
    ExpectNear(body->LocalScale(), {1, 1, 1}, 1e-3f);
    EXPECT_EQ(robot->GetTransform().Find("Body/Arm"), nullptr);
}

TEST_F(Animators, UnknownParametersAreReportedOnceAndIgnored) {
    ASSERT_TRUE(robot);
    robot->SetBool("Run", true);
    robot->SetBool("Run", true);
    robot->SetTrigger("Walk");  // a bool, not a trigger
    EXPECT_FALSE(robot->GetBool("Run"));
    EXPECT_EQ(robot->GetFloat("Walk"), 0);
    int reports = 0;
    for (const auto& e : engine::Log::Entries())
        reports += e.message.find("\"Run\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "\"Walk\" is a bool parameter"));
    Step();
    EXPECT_EQ(robot->CurrentStateName(), "Idle");
}

TEST_F(Animators, AGraphMadeInCode) {
    auto graph = std::make_shared<engine::AnimatorGraph>();
    graph->parameters = {{"Open", engine::AnimatorParameterType::Bool, 0}};
    graph->states = {{"Shut", true, 1, {}},
                     {"Opening", false, 2, {{"", engine::ClipProperty::Rotation, Vec3(0), {0, 90, 0}, 1}}}};
    graph->transitions = {{"Shut", "Opening", {{"Open", engine::ConditionMode::If}}}};
    engine::FieldErrors errors;
    graph->Validate(errors);
    EXPECT_TRUE(errors.Empty());
    Animator& door = engine::CreateObject("Door").AddComponent<Animator>();
    door.SetGraph(graph);
    door.SetBool("Open", true);
    Step(31);  // speed 2: the one-second swing takes half a second
    EXPECT_EQ(door.CurrentStateName(), "Opening");
    EXPECT_NEAR(door.GetTransform().Forward().x, 1, 1e-3f);
}

TEST_F(Animators, GraphsThatNameWhatIsMissingAreContentErrors) {
    auto lib = engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/motion/broken");
    const std::string all = engine::JoinErrors(lib->CheckAll());
    for (const char* want : {
             "graphs/missing_state.json: AnimatorGraph.defaultState: names the missing state \"Stand\"",
             "graphs/missing_state.json: AnimatorGraph.transitions: item 0: \"to\" names the missing state "
             "\"Jumping\"",
             "graphs/missing_state.json: AnimatorGraph.transitions: item 1: \"from\" names the missing state "
             "\"Falling\"",
             "graphs/missing_parameter.json: AnimatorGraph.transitions: item 0: a condition names the "
             "missing parameter "
             "\"Run\"",
             "graphs/missing_parameter.json: AnimatorGraph.transitions: item 1: the condition on \"Walk\" "
             "compares a bool",
             "graphs/missing_parameter.json: AnimatorGraph.transitions: item 2: needs a condition or an exit "
             "time",
             "graphs/unknown_ease.json: AnimatorGraph.states: item 0: channels: item 0: ease: unknown value "
             "\"Wobbly\"",
             "bad_graphs.json: Missing State: Animator.graph: asset \"graphs/missing_state.json\" cannot be "
             "used",
         })
        EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
}

}  // namespace

// Many animators, made in one order and woken in another, some removed and one rebound to a
// graph with more channels: each still poses its own object, and only that. Every door slides
// at its own speed, so its position is its own state time and no other's.
TEST(AnimatorCrowd, EachAnimatorKeepsPosingItsOwnObject) {
    engine::RegisterEngineTypes();
    auto world = std::make_unique<engine::World>();
    auto slide = [](float speed, bool withScale) {
        auto g = std::make_shared<engine::AnimatorGraph>();
        std::vector<engine::ClipChannel> channels = {
            {"", engine::ClipProperty::Position, Vec3(0), {10, 0, 0}, 10}};
        if (withScale) channels.push_back({"", engine::ClipProperty::Scale, Vec3(0), {0, 1, 0}, 10});
        g->states = {{"Slide", true, speed, channels}};
        return g;
    };
    engine::SceneObject& late = engine::CreateObject("Late");
    late.SetActive(false);
    std::vector<Animator*> doors = {&late.AddComponent<Animator>()};
    doors[0]->SetGraph(slide(0.5f, false));
    for (int i = 1; i < 12; ++i) {
        Animator& a = engine::CreateObject("Door").AddComponent<Animator>();
        a.SetGraph(slide(static_cast<float>(i), false));
        doors.push_back(&a);
    }
    auto check = [&](const char* when) {
        for (Animator* a : doors) {
            if (!a) continue;
            EXPECT_NEAR(a->GetTransform().LocalPosition().x, a->StateTime(), 1e-4f)
                << when << ": " << a->GetSceneObject().Name();
        }
    };
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) world->Step(1.0 / 60.0);
    };
    step(3);
    check("made");
    late.SetActive(true);  // woken after the others, ahead of them in creation order
    step(3);
    EXPECT_GT(doors[0]->StateTime(), 0.0f);
    check("woken");
    engine::Destroy(&doors[3]->GetSceneObject());
    engine::Destroy(&doors[7]->GetSceneObject());
    doors[3] = doors[7] = nullptr;
    doors[5]->GetTransform().SetLocalPosition(Vec3(0));  // a new graph starts from the pose it finds
    doors[5]->SetGraph(slide(2.5f, true));
    step(4);
    check("after removals and a rebinding");
    EXPECT_NEAR(doors[5]->GetTransform().LocalScale().y, 1 + doors[5]->StateTime() / 10, 1e-4f);
    Animator& newcomer = engine::CreateObject("Newcomer").AddComponent<Animator>();
    newcomer.SetGraph(slide(3.0f, false));
    doors.push_back(&newcomer);
    step(2);
    check("with a newcomer");
}
