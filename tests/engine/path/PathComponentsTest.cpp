// The path component and the stock follower: content, placement by the transform, the
// path-updated event, following at a speed with each end-of-path instruction, re-anchoring,
// and the content errors of a broken path.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/LevelPath.h"
#include "engine/path/PathCarrier.h"
#include "support/TestSupport.h"

using engine::EndOfPathMode;
using engine::LevelPath;
using engine::PathCarrier;
using engine::Vec3;

using testing_support::ExpectNear;

namespace {

class PathComponents : public testing_support::WorldTest {
protected:
    PathComponents() { engine::RegisterEngineTypes(); }

    LevelPath& Straight(Vec3 from, Vec3 to) {
        LevelPath& c = engine::CreateObject("Track").AddComponent<LevelPath>();
        c.SetCurve(engine::PathCurve({from, to}));
        return c;
    }
    PathCarrier& Walker(LevelPath& path, float speed, EndOfPathMode end) {
        PathCarrier& f = engine::CreateObject("Walker").AddComponent<PathCarrier>();
        f.levelPath = &path;
        f.speed = speed;
        f.endOfPathInstruction = end;
        return f;
    }
    int updates = 0;
    void OnUpdated() { ++updates; }
};

struct Counter : engine::Component {
    int updates = 0;
    void OnUpdated() { ++updates; }
};

TEST_F(PathComponents, ContentPathIsPlacedByItsObjectAndFollowed) {
    auto lib = engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/motion");
    W().SetBuildList(lib->MakeBuildEntries({"scenes/motion.json"}));
    engine::Scene* scene = W().LoadSceneNow(0);
    ASSERT_NE(scene, nullptr) << engine::Log::Entries().back().Line();
    auto* track = scene->Find("Track")->Get<LevelPath>();
    auto* walker = scene->Find("Walker")->Get<PathCarrier>();
    ASSERT_TRUE(track && walker);
    EXPECT_EQ(walker->levelPath.Get(), track);
    EXPECT_EQ(track->Bezier().AnchorCount(), 3u);
    ExpectNear(track->Path().GetPointAtDistance(0), {0, 0, 5}, 1e-3f);  // the object's position moves it
    Step(60);                                                           // 4 units per second
    const engine::SampledPath& path = track->Path();
    ExpectNear(walker->GetTransform().Position(), path.GetPointAtDistance(4), 1e-3f);
    ExpectNear(walker->GetTransform().Forward(), path.GetDirectionAtDistance(4), 1e-3f);
    EXPECT_GT(walker->GetTransform().Up().y, 0.99f);  // upright on a level path
    Step(600);                                        // Stop: it waits at the end
    ExpectNear(walker->GetTransform().Position(), {10, 0, 25}, 1e-3f);
}

// Creators of the same path share its sampling, yet each keeps its own: editing or moving one
// leaves the other's as it was.
TEST_F(PathComponents, CreatorsOfOnePathEachKeepTheirOwnSampling) {
    LevelPath& a = Straight({0, 0, 0}, {0, 0, 10});
    LevelPath& b = Straight({0, 0, 0}, {0, 0, 10});
    ASSERT_EQ(a.Path().VertexCount(), b.Path().VertexCount());
    for (size_t i = 0; i < a.Path().VertexCount(); ++i)
        ExpectNear(a.Path().Point(i), b.Path().Point(i), 0.0f);
    b.EditCurve([](engine::PathCurve& p) { p.MoveAnchor(1, {0, 0, 20}); });
    EXPECT_NEAR(b.Path().Length(), 20.0f, 1e-3f);
    EXPECT_NEAR(a.Path().Length(), 10.0f, 1e-3f);
    a.GetTransform().SetPosition({5, 0, 0});
    ExpectNear(a.Path().GetPointAtDistance(0), {5, 0, 0}, 1e-4f);
    ExpectNear(Straight({0, 0, 0}, {0, 0, 10}).Path().GetPointAtDistance(0), {0, 0, 0}, 1e-4f);
}

TEST_F(PathComponents, FollowingWithEachEndOfPathMode) {
    LevelPath& path = Straight({0, 0, 0}, {0, 0, 10});
    PathCarrier& loop = Walker(path, 4, EndOfPathMode::Loop);
    PathCarrier& reverse = Walker(path, 4, EndOfPathMode::Reverse);
    PathCarrier& stop = Walker(path, 4, EndOfPathMode::Stop);
    Step(180);  // 12 units walked
    ExpectNear(loop.GetTransform().Position(), {0, 0, 2}, 1e-3f);
    ExpectNear(reverse.GetTransform().Position(), {0, 0, 8}, 1e-3f);
    ExpectNear(stop.GetTransform().Position(), {0, 0, 10}, 1e-3f);
    EXPECT_NEAR(stop.distanceTravelled, 12, 1e-3f);  // the walked distance itself is not clamped

    // Without a path a follower stays where it is.
    PathCarrier& idle = engine::CreateObject("Idle").AddComponent<PathCarrier>();
    idle.GetTransform().SetPosition({3, 3, 3});
    Step(30);
    ExpectNear(idle.GetTransform().Position(), {3, 3, 3}, 1e-3f);
}

TEST_F(PathComponents, ReplacingOrEditingThePathRaisesTheEventMovingDoesNot) {
    LevelPath& path = Straight({0, 0, 0}, {0, 0, 10});
    Counter& counter = engine::CreateObject("Counter").AddComponent<Counter>();
    path.OnPathUpdated.Add(&counter, &Counter::OnUpdated);
    path.SetCurve(engine::PathCurve({{0, 0, 0}, {0, 0, 20}}));
    EXPECT_EQ(counter.updates, 1);
    EXPECT_NEAR(path.Path().Length(), 20, 1e-3f);
    path.EditCurve([](engine::PathCurve& p) { p.MoveAnchor(1, {0, 0, 30}); });
    EXPECT_EQ(counter.updates, 2);
    EXPECT_NEAR(path.Path().Length(), 30, 1e-3f);
    // Moving the object moves the path without an event.
    path.GetTransform().SetPosition({5, 0, 0});
    ExpectNear(path.Path().GetPointAtDistance(0), {5, 0, 0}, 1e-3f);
    EXPECT_EQ(counter.updates, 2);
}

TEST_F(PathComponents, FollowerReanchorsOnAChangedPath) {
    LevelPath& path = Straight({0, 0, 0}, {0, 0, 10});
    PathCarrier& f = Walker(path, 5, EndOfPathMode::Stop);
    Step(60);
    ExpectNear(f.GetTransform().Position(), {0, 0, 5}, 1e-3f);
    // The new path starts 5 units further back: the follower keeps its place on it.
    path.SetCurve(engine::PathCurve({{0, 0, -5}, {0, 0, 10}}));
    EXPECT_NEAR(f.distanceTravelled, 10, 1e-3f);
    Step(12);
    ExpectNear(f.GetTransform().Position(), {0, 0, 6}, 1e-3f);
    // Swapping to another path component moves the subscription along.
    LevelPath& other = Straight({20, 0, 0}, {20, 0, 10});
    f.levelPath = &other;
    Step();
    other.SetCurve(engine::PathCurve({{20, 0, 0}, {20, 0, 10}}));
    EXPECT_LT(f.distanceTravelled, 10.5f);
    const float before = f.distanceTravelled;
    path.SetCurve(engine::PathCurve({{0, 0, -50}, {0, 0, 10}}));
    EXPECT_EQ(f.distanceTravelled, before);  // the old path no longer re-anchors it
}

TEST_F(PathComponents, ShortPathsAreContentErrors) {
    auto lib = engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/motion/broken");
    const std::string all = engine::JoinErrors(lib->CheckAll());
    for (const char* want :
         {"short_path.json: Track: LevelPath.anchors: a path needs at least two anchors (found 1)",
          "short_path.json: Track: LevelPath.spacing: must be at least 0.001",
          "short_path.json: Walker: PathCarrier.endOfPathInstruction: unknown value \"Bounce\""})
        EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;

    // Made in code with one anchor, a path answers that point and says why.
    LevelPath& lone = engine::CreateObject("Lone").AddComponent<LevelPath>();
    lone.SetCurve(engine::PathCurve({{1, 2, 3}}));
    ExpectNear(lone.Path().GetPointAtDistance(4), {1, 2, 3}, 1e-3f);
}

}  // namespace
