// Scenes: additive loads and unloads done at the end of a later frame, positions, the active
// scene, persistent objects and bad build indices.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"

using coretest::Recorder;
using engine::AsyncOperation;
using engine::Scene;

namespace {

// Scene tests over a build list made in memory, whose objects carry a Recorder named after them.
// The fixture loads Main at position 0; a test then asks for a load or unload, checks that nothing
// has changed yet, calls Step() to run a frame, and reads the AsyncOperation, the scene positions
// and the journal. The Hierarchy tests further down use no build list and check the order of roots
// and children after removals.
engine::BuildEntry SceneWith(const std::string& name, std::vector<std::string> roots) {
    // The roots are captured by value at both levels, since these lambdas run long after SceneWith
    // has returned.
    return {name, [roots] {
                return engine::SceneRecipe{"", [roots](Scene&) {
                                               for (const auto& r : roots) {
                                                   engine::CreateObject(r).AddComponent<Recorder>(r);
                                               }
                                           }};
            }};
}

class Scenes : public testing_support::WorldTest {
protected:
    Scenes() {
        // Must come before the load below, whose own callbacks then begin the journal; entries of
        // earlier tests would otherwise still be there.
        coretest::Journal().clear();
        W().SetBuildList({SceneWith("Main", {"Game"}),
                          SceneWith("Level 1", {"Ground1"}),
                          SceneWith("Level 2", {"Ground2"}),
                          {"Broken", [] {
                               // A recipe with an error text and no build function, so the entry
                               // exists but its load must fail.
                               return engine::SceneRecipe{"broken.json: Root: bad", nullptr};
                           }}});
        main = W().LoadSceneNow(0);
    }
    Scene* main = nullptr;
};

TEST_F(Scenes, AdditiveLoadCompletesAtTheEndOfTheNextFrame) {
    ASSERT_NE(main, nullptr);
    AsyncOperation op = W().LoadSceneAdditive(1);
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(W().SceneCount(), 1u);
    Step();
    ASSERT_TRUE(op.Succeeded());
    // Asked for in frame 0, before any step, and done in frame 1, the first one stepped.
    EXPECT_EQ(op.State()->doneFrame, 1u);
    ASSERT_EQ(W().SceneCount(), 2u);
    EXPECT_EQ(W().GetSceneAt(1).BuildIndex(), 1);
    // Its objects exist and woke up when the load completed; they start in the next start phase.
    EXPECT_EQ(coretest::Journal().back(), "Ground1.OnActivate@1");
    Step();
    EXPECT_EQ(coretest::Journal().back(), "Ground1.Start@2");
    EXPECT_EQ(W().ActiveScene(), main);
}

TEST_F(Scenes, PositionsCloseUpOnUnload) {
    W().LoadSceneAdditive(1);
    // Both loads are asked for in the same frame and complete in one step, in the order asked:
    // Level 1 at position 1, Level 2 at position 2.
    W().LoadSceneAdditive(2);
    Step();
    ASSERT_EQ(W().SceneCount(), 3u);
    AsyncOperation un = W().UnloadScene(1);
    EXPECT_FALSE(un.IsDone());
    EXPECT_EQ(W().SceneCount(), 3u);
    Step();
    EXPECT_TRUE(un.Succeeded());
    ASSERT_EQ(W().SceneCount(), 2u);
    // Level 2 keeps build index 2 but moves from position 2 to position 1, so a position must not
    // be stored across an unload.
    EXPECT_EQ(W().GetSceneAt(1).BuildIndex(), 2);
    // The unload was asked for after frame 1 and its callbacks run in frame 2.
    EXPECT_NE(std::find(coretest::Journal().begin(), coretest::Journal().end(), "Ground1.OnRemove@2"),
              coretest::Journal().end());
}

TEST_F(Scenes, ActiveSceneDecidesWhereInstantiatePutsRoots) {
    W().LoadSceneAdditive(1);
    Step();
    Scene& level = W().GetSceneAt(1);
    // The additive load did not change the active scene, so a new root still goes to Main.
    EXPECT_EQ(engine::CreateObject("InMain").GetScene(), main);
    ASSERT_TRUE(W().SetActiveScene(level));
    engine::SceneObject& spawned = engine::Instantiate(engine::ObjectBlueprint{});
    EXPECT_EQ(spawned.GetScene(), &level);
    // A parent outweighs the active scene: the child joins its parent's scene although Level 1 is
    // active.
    engine::SceneObject& child = engine::CreateObject("Child", &main->GetRoot(0).GetTransform());
    EXPECT_EQ(child.GetScene(), main);
    // Unloading the active scene makes position 0 active again.
    W().UnloadScene(level);
    Step();
    EXPECT_EQ(W().ActiveScene(), main);
}

TEST_F(Scenes, PersistentObjectsSurviveAnUnload) {
    W().LoadSceneAdditive(1);
    Step();
    Scene& level = W().GetSceneAt(1);
    W().SetActiveScene(level);
    engine::SceneObject& keeper = engine::CreateObject("Keeper");
    // Keeper and Lost both start as roots of the level; Lost is the control that shows the unload
    // really destroys what is not kept.
    engine::Ref<engine::SceneObject> keep(&keeper), lost(&engine::CreateObject("Lost"));
    engine::KeepAcrossLoads(keeper);
    W().UnloadScene(level);
    Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(lost);
    EXPECT_EQ(keep->GetScene(), &W().PersistentScene());
    EXPECT_EQ(W().SceneCount(), 1u);  // the persistent scene has no position
}

TEST_F(Scenes, BadLoadsFailWithAnError) {
    struct Case {
        int index;
        // The build list has indices 0 to 3. Indices 7 and -1 are refused in the call itself,
        // while 3 names a real entry whose failure shows only when the step has run.
        bool failsAtOnce;
        const char* message;
    };
    for (Case c : {Case{7, true, "build index 7 has no scene"}, Case{-1, true, "build index -1 has no scene"},
                   Case{3, false, "broken.json: Root: bad"}}) {
        // Keeps a message from an earlier case from satisfying this one.
        engine::Log::Clear();
        AsyncOperation op = W().LoadSceneAdditive(c.index);
        EXPECT_EQ(op.IsDone(), c.failsAtOnce) << c.index;
        Step();
        EXPECT_TRUE(op.Failed()) << c.index;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.message)) << c.message;
    }
    EXPECT_EQ(W().SceneCount(), 1u);
    // Refused in the call, with no step needed: Main is the only scene left. Position 2 below does
    // not exist and fails the same way.
    AsyncOperation un = W().UnloadScene(*main);
    EXPECT_TRUE(un.Failed());  // the last loaded scene stays
    EXPECT_TRUE(W().UnloadScene(2).Failed());
}

TEST_F(Scenes, RoutineWaitsOnALoadAndSeesItsObjects) {
    Recorder& owner = main->GetRoot(0).AddComponent<Recorder>("Owner");
    std::vector<uint64_t> frames;
    // A coroutine lambda reads its captures from the closure object, not from its own frame. The
    // closure therefore has a name and outlives the steps below; calling a temporary would leave
    // the routine with dangling references.
    auto body = [&]() -> engine::Routine {
        AsyncOperation op = engine::World::Current()->LoadSceneAdditive(2);
        co_await op;
        frames.push_back(engine::World::Current()->FrameCount());
        EXPECT_NE(engine::World::Current()->GetSceneAt(1).Find("Ground2"), nullptr);
    };
    owner.StartRoutine(body());
    Step(3);
    // One entry in three steps: the body resumed once, in frame 2, and found the loaded objects in
    // place.
    EXPECT_EQ(frames, (std::vector<uint64_t>{2}));
}

}  // namespace

namespace {

class Hierarchy : public testing_support::WorldTest {};

// Joins the names so that a whole order compares as one string, such as "bd".
std::string Names(const std::vector<engine::SceneObject*>& objects) {
    std::string out;
    for (auto* o : objects) out += o->Name();
    return out;
}

std::string ChildNames(const engine::Transform& t) {
    std::string out;
    for (size_t i = 0; i < t.ChildCount(); ++i) out += t.GetChild(i).GetSceneObject().Name();
    return out;
}

// Taking objects out of the middle, the front and the end (and many at once) keeps the order of
// what stays: roots, children, sibling indices and finds.
TEST_F(Hierarchy, RemovalKeepsTheOrderOfWhatStays) {
    engine::Scene& scene = *engine::CreateObject("a").GetScene();
    // Only b to e carry the tag, so the later search by tag never includes a.
    for (const char* n : {"b", "c", "d", "e"}) engine::CreateObject(n).SetTag("T");
    engine::SceneObject& parent = *scene.Find("b");
    std::vector<engine::SceneObject*> children;
    // Names run A to Z and then A to N, so they repeat; the pointers in children tell the objects
    // apart. Indices 5, 6 and 20 are F, G and U.
    for (int i = 0; i < 40; ++i)
        children.push_back(
            &engine::CreateObject(std::string(1, static_cast<char>('A' + i % 26)), &parent.GetTransform()));
    engine::Destroy(scene.Find("a"));
    engine::Destroy(scene.Find("c"));
    engine::Destroy(scene.Find("e"));
    // Every child but the 5th, 6th and 20th.
    for (size_t i = 0; i < children.size(); ++i) {
        if (i != 5 && i != 6 && i != 20) engine::Destroy(children[i]);
    }
    // One step handles 3 roots and 37 children destroyed together: the front, middle and end of
    // the roots, and long runs of children.
    Step();
    EXPECT_EQ(Names(scene.Roots()), "bd");
    EXPECT_EQ(scene.RootCount(), 2u);
    EXPECT_EQ(ChildNames(parent.GetTransform()), "FGU");
    // U was sibling 20 and is now 2, behind F and G.
    EXPECT_EQ(children[20]->GetTransform().GetSiblingIndex(), 2u);
    EXPECT_EQ(Names(W().FindAllWithTag("T")), "bd");
    // New objects go after the ones that stayed.
    engine::CreateObject("f");
    engine::CreateObject("Z", &parent.GetTransform());
    // F leaves the front of its siblings and goes to the end of the roots, behind the new f.
    children[5]->GetTransform().SetParent(nullptr);
    EXPECT_EQ(Names(scene.Roots()), "bdfF");
    EXPECT_EQ(ChildNames(parent.GetTransform()), "GUZ");
    // The first Z, child 25, was destroyed, so the path must lead to the new one at index 2.
    EXPECT_EQ(scene.Find("b/Z"), &parent.GetTransform().GetChild(2).GetSceneObject());
}

}  // namespace
