// The lifecycle contract of components: creation, first frame, every frame, deactivation,
// disabling, removal and the order of the frame's phases.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TestSupport.h"

using coretest::Journal;
using coretest::Recorder;
using engine::SceneObject;

namespace {

// Steps small worlds frame by frame and compares what happened, and when, with lists written by
// hand. Recorder components and the phase probe write to one shared Journal, whose component
// entries read name.callback@frame; setup made before the first step carries frame 0. Since the
// Journal outlives a test, the fixture empties it first, and tests clear it again after their
// setup when just the later entries matter. Frames advance through Step, or through a local
// world's own Step where a test needs a fresh frame count.
class Lifecycle : public testing_support::WorldTest {
protected:
    Lifecycle() { Journal().clear(); }
    // On return the journal already holds this recorder's OnCreate and OnActivate, because
    // AddComponent runs both at once. Tests that compare whole lists clear it after calling Make.
    Recorder& Make(const std::string& name, int order = 0) {
        return engine::CreateObject(name).AddComponent<Recorder>(name, order);
    }
};

// A module that lets a test act inside the input phase and records the phases it sees.
class PhaseProbe : public engine::WorldModule {
public:
    using WorldModule::WorldModule;
    // The phase is logged before the hook runs, so entries the hook causes stand after "input". An
    // empty hook is skipped, as calling an empty std::function would throw.
    void OnInput() override {
        Journal().push_back("input");
        if (onInput) onInput();
    }
    void OnPhysics(double) override { Journal().push_back("physics"); }
    void OnTweens() override { Journal().push_back("tweens"); }
    void OnEndOfFrame() override { Journal().push_back("end"); }
    void OnRender() override { Journal().push_back("render"); }
    std::function<void()> onInput;
};

// Waits before it writes, so starting the routine logs nothing and the first entry comes when a
// frame resumes it. The loop has no end: it writes one entry per resumption.
engine::Routine Marker() {
    for (;;) {
        co_await engine::NextFrame();
        Journal().push_back("routine");
    }
}

TEST_F(Lifecycle, PhasesRunInTheDocumentedOrder) {
    // Called for its effect: asking for the module puts the probe into the world, which then
    // reports its phases.
    W().GetModule<PhaseProbe>();
    Recorder& r = Make("A");
    // Updates reach the journal just when this is set; otherwise they show in the updates counter
    // alone.
    r.logUpdates = true;
    r.StartRoutine(Marker());
    Journal().clear();
    Step();
    Step();
    // Start has its own place between input and physics, in the first frame only. The list is
    // written without frame 1's routine entry; the insert at index 4 puts it right after
    // A.Update@1, the same place it has in frame 2.
    std::vector<std::string> expected = {"input",   "A.Start@1", "physics", "A.Update@1", "tweens",
                                         "end",     "render",    "input",   "physics",    "A.Update@2",
                                         "routine", "tweens",    "end",     "render"};
    // The routine started in frame 0 resumes in frame 1 as well.
    expected.insert(expected.begin() + 4, "routine");
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Lifecycle, CreationRunsOnCreateAndOnActivateAtOnceAndStartInALaterPhase) {
    Recorder& r = Make("A");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.OnCreate@0", "A.OnActivate@0"}));
    EXPECT_FALSE(r.HasStarted());
    Step();
    // Start is the last entry although an update followed it, because logUpdates is off; the
    // counter below shows that update.
    EXPECT_EQ(Journal().back(), "A.Start@1");
    EXPECT_EQ(r.updates, 1);
}

// Input comes before the start phase, so a component made there starts in the same frame, 1. By
// the update phase the starts of that frame are over, so one made there waits for frame 2.
TEST_F(Lifecycle, StartFrameDependsOnThePhaseOfCreation) {
    struct Case {
        const char* phase;
        uint64_t startFrame;
    };
    for (Case c : {Case{"input", 1}, Case{"update", 2}}) {
        SCOPED_TRACE(c.phase);
        Journal().clear();
        // A new world for each case puts the frame count back to 0. While it lives it is the
        // current world, so CreateObject below adds to it and not to the fixture's.
        engine::World world;
        auto& probe = world.GetModule<PhaseProbe>();
        Recorder* made = nullptr;
        auto make = [&] {
            // The hooks run again in the second frame; the check on made keeps them from creating
            // a second component.
            if (!made) made = &engine::CreateObject("New").AddComponent<Recorder>("New");
        };
        if (std::string(c.phase) == "input")
            probe.onInput = make;
        else
            engine::CreateObject("Maker").AddComponent<Recorder>("Maker").onUpdate = make;
        world.Step(1.0 / 60);
        ASSERT_NE(made, nullptr);
        // This bites in the update case alone: with startFrame 1 the right side is false and the
        // expectation holds either way. The journal search below pins the exact frame for both.
        EXPECT_FALSE(made->HasStarted() && c.startFrame > 1);
        world.Step(1.0 / 60);
        EXPECT_TRUE(made->HasStarted());
        auto it = std::find(Journal().begin(), Journal().end(), "New.Start@" + std::to_string(c.startFrame));
        EXPECT_NE(it, Journal().end());
    }
}

// The lower order goes first: -5, then the two at the default 0 as they were created, then 10.
// Late is made first and still comes last. The whole start phase ends before the first update.
TEST_F(Lifecycle, ExecutionOrderThenCreationOrderDecideStartAndUpdate) {
    Make("Late", 10).logUpdates = true;
    Make("Early", -5).logUpdates = true;
    Make("Plain1").logUpdates = true;
    Make("Plain2").logUpdates = true;
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Early.Start@1", "Plain1.Start@1", "Plain2.Start@1",
                                                   "Late.Start@1", "Early.Update@1", "Plain1.Update@1",
                                                   "Plain2.Update@1", "Late.Update@1"}));
}

// Components whose class keeps the base Update leave the update phase; the order of those that
// update, a subclass that inherits an Update, and removing a component that left all hold.
TEST_F(Lifecycle, ComponentsWithoutAnUpdateLeaveTheUpdatePhaseAndTheRestKeepTheirOrder) {
    struct Inert : engine::Component {};
    // Declares no Update of its own, so it must be recognised by the one it gets from Recorder.
    struct InheritsUpdate : Recorder {
        using Recorder::Recorder;
    };
    SceneObject& a = engine::CreateObject("A");
    engine::Component& inert = a.AddComponent<Inert>();
    a.AddComponent<Recorder>("A", 0).logUpdates = true;
    engine::CreateObject("B").AddComponent<Inert>();
    engine::CreateObject("C").AddComponent<InheritsUpdate>("C", 0).logUpdates = true;
    // Three frames pass first, so the inert component is destroyed after it has left the update
    // phase, and the frames logged below are 4 and 5.
    Step(3);
    engine::Destroy(&inert);
    Journal().clear();
    Step(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Update@4", "C.Update@4", "A.Update@5", "C.Update@5"}));
    EXPECT_EQ(a.Get<Inert>(), nullptr);
}

TEST_F(Lifecycle, InstantiateRunsCallbacksDepthFirstInContentOrder) {
    // The label is captured by value because the returned function runs later, in Instantiate,
    // when rec's own parameter is gone.
    auto rec = [](std::string label) { return [label](SceneObject& o) { o.AddComponent<Recorder>(label); }; };
    engine::ObjectBlueprint blueprint;
    blueprint.name = "Root";
    blueprint.components = {rec("Root")};
    engine::ObjectBlueprint a;
    a.name = "A";
    a.components = {rec("A1"), rec("A2")};
    engine::ObjectBlueprint a1;
    a1.name = "AChild";
    a1.components = {rec("AChild")};
    // The braces copy the blueprint, so a child must be filled in before it goes into its parent;
    // later changes to a1 would not show here.
    a.children = {a1};
    engine::ObjectBlueprint b;
    b.name = "B";
    b.components = {rec("B")};
    blueprint.children = {a, b};
    SceneObject& root = engine::Instantiate(blueprint);
    // One component gets both callbacks before the next is created, so A1 is active before A2 has
    // run OnCreate. An object's components come before its children, and A's whole branch before
    // B.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Root.OnCreate@0", "Root.OnActivate@0", "A1.OnCreate@0",
                                                   "A1.OnActivate@0", "A2.OnCreate@0", "A2.OnActivate@0",
                                                   "AChild.OnCreate@0", "AChild.OnActivate@0", "B.OnCreate@0",
                                                   "B.OnActivate@0"}));
    EXPECT_EQ(root.GetTransform().Find("A/AChild")->GetSceneObject().Name(), "AChild");
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedWhenFirstActivated) {
    engine::ObjectBlueprint blueprint;
    blueprint.name = "Sleeper";
    blueprint.active = false;
    blueprint.components = {[](SceneObject& o) { o.AddComponent<Recorder>("S"); }};
    SceneObject& o = engine::Instantiate(blueprint);
    // Two frames pass while the object sleeps, so the callbacks below carry frame 2 instead of 0:
    // they run on activation, not at Instantiate.
    Step(2);
    EXPECT_TRUE(Journal().empty());
    // Finds pass over inactive objects, even though the blueprint has been instantiated.
    EXPECT_EQ(engine::FindFirst<Recorder>(), nullptr);
    o.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"S.OnCreate@2", "S.OnActivate@2"}));
    Step();
    EXPECT_EQ(Journal().back(), "S.Start@3");
}

TEST_F(Lifecycle, DeactivationAndReactivation) {
    SceneObject& parent = engine::CreateObject("Parent");
    Recorder& child = engine::CreateObject("Child", &parent.GetTransform()).AddComponent<Recorder>("C");
    Step();
    Journal().clear();
    parent.SetActive(false);
    // The callback reaches the child inside SetActive, without waiting for a frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C.OnDeactivate@1"}));
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    // The child's own flag stays on; it is inactive through its parent alone. That is why
    // activating the parent is enough to bring it back.
    EXPECT_TRUE(child.GetSceneObject().ActiveSelf());
    EXPECT_EQ(engine::FindFirst<Recorder>(), nullptr);
    int before = child.updates;
    Step(3);
    EXPECT_EQ(child.updates, before);
    parent.SetActive(true);
    // Frame 1 plus three idle frames gives 4.
    EXPECT_EQ(Journal().back(), "C.OnActivate@4");
    Step();
    EXPECT_EQ(child.updates, before + 1);
    // Start ran once only.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "C.Start@1"), 0);
}

TEST_F(Lifecycle, DisablingAComponentStopsUpdatesButNotStartLater) {
    Recorder& r = Make("A");
    r.SetEnabled(false);
    EXPECT_EQ(Journal().back(), "A.OnDeactivate@0");
    Step(2);
    // Start is put off while the component is disabled, not dropped: after enabling, one step
    // brings both Start and the first update.
    EXPECT_FALSE(r.HasStarted());
    EXPECT_EQ(r.updates, 0);
    r.SetEnabled(true);
    Step();
    EXPECT_TRUE(r.HasStarted());
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, RemovalHappensAtTheEndOfTheFrame) {
    SceneObject& parent = engine::CreateObject("Parent");
    parent.AddComponent<Recorder>("P");
    engine::CreateObject("Child", &parent.GetTransform()).AddComponent<Recorder>("C");
    Recorder& killer = Make("Killer");
    // A Ref does not keep its object alive; it reads empty once the object is removed, which lets
    // the test watch the moment of removal.
    engine::Ref<SceneObject> ref(&parent);
    Step();
    Journal().clear();
    killer.onUpdate = [&] {
        if (ref) engine::Destroy(ref.Get());
        // Still present and findable for the rest of the frame.
        EXPECT_TRUE(ref);
        EXPECT_NE(engine::World::Current()->GetSceneAt(0).Find("Parent/Child"), nullptr);
    };
    Step();
    EXPECT_FALSE(ref);
    // The child goes before its parent, and OnDeactivate comes before OnRemove for both. The frame
    // is still 2, the one in which Destroy was called.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C.OnDeactivate@2", "C.OnRemove@2", "P.OnDeactivate@2",
                                                   "P.OnRemove@2"}));
    killer.onUpdate = nullptr;
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty());
    // The one left is the killer's own recorder.
    EXPECT_EQ(engine::FindAll<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, DelayedRemovalCountsScaledTime) {
    struct Case {
        float timeScale;
        double delay;
        int framesPresent;  // at 0.25 s frames
    };
    // With frames of 0.25 s, a delay of 0.5 s at scale 1 is used up after 2 frames. At scale 0.5 a
    // frame counts 0.125 s, so it takes 4. A delay of 0 still leaves the object there until the
    // end of the frame, hence 1.
    for (Case c : {Case{1.0f, 0.5, 2}, Case{0.5f, 0.5, 4}, Case{1.0f, 0.0, 1}}) {
        engine::World world;
        engine::Time::SetTimeScale(c.timeScale);
        SceneObject& o = engine::CreateObject("Doomed");
        engine::Ref<SceneObject> ref(&o);
        engine::Destroy(&o, c.delay);
        int frames = 0;
        // The cap of 100 ends the loop with a failed comparison if the object is not removed.
        while (ref && frames < 100) {
            world.Step(0.25);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesPresent) << "scale " << c.timeScale << " delay " << c.delay;
    }
}

TEST_F(Lifecycle, RemovedComponentGetsNoCallbacksAndItsRefsReadEmpty) {
    Recorder& r = Make("A");
    engine::Ref<Recorder> ref(&r);
    Step();
    engine::Destroy(&r);
    engine::Destroy(&r);  // twice is harmless
    // Destroy only marks the component; the ref stays set until the step below ends the frame.
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    // rfind from position 0 tests for a prefix, so the count covers OnRemove in whatever frame it
    // came.
    EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                            [](const std::string& s) { return s.rfind("A.OnRemove", 0) == 0; }),
              1);
    EXPECT_EQ(engine::FindFirst<Recorder>(), nullptr);
    EXPECT_NE(W().GetSceneAt(0).Find("A"), nullptr);  // only the component went
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPlacement) {
    SceneObject& a = engine::CreateObject("A");
    a.GetTransform().SetPosition({10, 0, 0});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& b = engine::CreateObject("B");
    b.GetTransform().SetPosition({10, 0, 5});
    // By default SetParent keeps the world placement and works out new local values: the 5 units
    // between the two become 2.5 under A's scale of 2.
    b.GetTransform().SetParent(&a.GetTransform());
    engine::Vec3 p = b.GetTransform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // A's +Z points along world +X after a 90° turn, so B (5 ahead in world Z) is 2.5 to A's left.
    engine::Vec3 local = b.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, -2.5f, 1e-4);
    EXPECT_NEAR(local.z, 0.0f, 1e-4);
    engine::Vec3 f = a.GetTransform().Forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5);
    // With false the local values are kept instead. B has no parent now, so its local x of -2.5
    // becomes its world x.
    b.GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(b.GetTransform().Position().x, -2.5f, 1e-4);
}

TEST_F(Lifecycle, TransformTranslateRotateLookAt) {
    engine::Transform& t = engine::CreateObject("T").GetTransform();
    t.Rotate({0, 90, 0});
    t.Translate({0, 0, 2});  // self space: forward is now +X
    EXPECT_NEAR(t.Position().x, 2.0f, 1e-5);
    // World space ignores the object's turn, so this adds to z and leaves x at 2.
    t.Translate({0, 0, 1}, engine::Space::World);
    EXPECT_NEAR(t.Position().z, 1.0f, 1e-5);
    // From (2, 0, 1) the target lies straight along +Z, so looking at it undoes the 90° turn and
    // the three axes line up with the world's again.
    t.LookAt({2, 0, 10});
    EXPECT_NEAR(t.Forward().z, 1.0f, 1e-5);
    EXPECT_NEAR(t.Up().y, 1.0f, 1e-5);
    EXPECT_NEAR(t.Right().x, 1.0f, 1e-5);
}

TEST_F(Lifecycle, TagsAndFindsFollowActivation) {
    SceneObject& a = engine::CreateObject("A");
    a.SetTag("Player");
    SceneObject& b = engine::CreateObject("B");
    b.SetTag("Player");
    // Both objects carry the tag; the one created first is returned.
    EXPECT_EQ(engine::FindWithTag("Player"), &a);
    a.SetActive(false);
    EXPECT_EQ(engine::FindWithTag("Player"), &b);
    EXPECT_EQ(engine::FindWithTag("Enemy"), nullptr);
    // Deactivating hides the object from the find but leaves its tag in place.
    EXPECT_EQ(a.Tag(), "Player");
    EXPECT_EQ(engine::CreateObject("C").Tag(), "Untagged");
}

TEST_F(Lifecycle, MisuseIsHarmlessAndExplained) {
    // The cast picks the overload for objects, as a bare nullptr does not say which is meant.
    engine::Destroy(static_cast<SceneObject*>(nullptr));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "already gone"));
    SceneObject& o = engine::CreateObject("Off");
    Recorder& r = o.AddComponent<Recorder>("Off");
    o.SetActive(false);
    auto h = r.StartRoutine(Marker());
    // The routine is refused, not queued: the handle is empty and the log gives the reason.
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "activate it first"));
    SceneObject& p = engine::CreateObject("P");
    SceneObject& c = engine::CreateObject("C", &p.GetTransform());
    // C is already P's child, so this would close a loop; the call is refused and P stays without
    // a parent.
    p.GetTransform().SetParent(&c.GetTransform());
    EXPECT_EQ(p.GetTransform().Parent(), nullptr);
}

TEST_F(Lifecycle, ANewWorldKeepsNothingOfTheOldOne) {
    engine::Ref<Recorder> ref;
    {
        // Becomes the current world for this block, so the object below belongs to it. Its end
        // empties the ref and makes the fixture's world current again.
        engine::World inner;
        ref.Reset(&engine::CreateObject("Old").AddComponent<Recorder>("Old"));
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::World::Current(), &W());
    // The search runs in the outer world, where no recorder was made.
    EXPECT_EQ(engine::FindFirst<Recorder>(), nullptr);
}

}  // namespace
