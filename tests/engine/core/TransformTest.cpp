// Transforms keep their world placement composed from the parents between reads: whatever
// changes (a move or turn of the object or of any ancestor, a new scale, a new parent, a new
// object from a blueprint) the next read must see it, however the reads and changes interleave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ObjectBlueprint.h"
#include "support/TestSupport.h"

using engine::Mat4;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

// The world matrix composed afresh from the local placements, as the reference.
Mat4 Composed(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                       glm::scale(Mat4(1.0f), t.LocalScale());
    return t.Parent() ? Composed(*t.Parent()) * local : local;
}

Quat ComposedRotation(const Transform& t) {
    return t.Parent() ? glm::normalize(ComposedRotation(*t.Parent()) * t.LocalRotation()) : t.LocalRotation();
}

void ExpectFresh(const Transform& t, const std::string& when) {
    SCOPED_TRACE(when + ": " + t.GetSceneObject().Name());
    const Vec3 p = Vec3(Composed(t) * engine::Vec4(0, 0, 0, 1));
    const Vec3 got = t.Position();
    EXPECT_NEAR(got.x, p.x, 1e-4f);
    EXPECT_NEAR(got.y, p.y, 1e-4f);
    EXPECT_NEAR(got.z, p.z, 1e-4f);
    const Quat r = ComposedRotation(t);
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), r)), 1.0f, 1e-5f);
    const Vec3 ahead = t.TransformPoint({0, 0, 1});
    const Vec3 want = Vec3(Composed(t) * engine::Vec4(0, 0, 1, 1));
    EXPECT_NEAR(glm::length(ahead - want), 0.0f, 1e-4f);
}

class Transforms : public testing_support::WorldTest {};

TEST_F(Transforms, WorldPlacementFollowsEveryChangeAboveIt) {
    Transform& root = engine::CreateObject("Root").GetTransform();
    Transform& mid = engine::CreateObject("Mid", &root).GetTransform();
    Transform& leaf = engine::CreateObject("Leaf", &mid).GetTransform();
    Transform& other = engine::CreateObject("Other").GetTransform();
    mid.SetLocalPosition({0, 1, 2});
    leaf.SetLocalPosition({1, 0, 0});
    other.SetPosition({-5, 0, 3});

    struct Change {
        std::string name;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"root moves in world space",
         [&] {
             root.Translate({1, 2, 3}, engine::Space::World);
         }},
        {"root turns",
         [&] {
             root.Rotate({0, 90, 0});
         }},
        {"root moves in self space",
         [&] {
             root.Translate({0, 0, 2});
         }},
        {"mid is scaled",
         [&] {
             mid.SetLocalScale({2, 1, 0.5f});
         }},
        {"mid turns in world space",
         [&] {
             mid.Rotate({30, 0, 0}, engine::Space::World);
         }},
        {"root is placed",
         [&] {
             root.SetPositionAndRotation({4, 0, -1}, engine::EulerToQuat({0, -45, 10}));
         }},
        {"mid goes under another root", [&] { mid.SetParent(&other, false); }},
        {"the other root turns",
         [&] {
             other.SetLocalEulerAngles({0, 180, 0});
         }},
        {"mid comes back keeping its place", [&] { mid.SetParent(&root); }},
        {"leaf is placed in world space",
         [&] {
             leaf.SetPosition({7, 7, 7});
         }},
        {"leaf looks at a point",
         [&] {
             leaf.LookAt({0, 0, 0});
         }},
    };
    // Read nothing, only the top, or everything between the changes: a stale value must never
    // survive, whichever parts were composed since the last change.
    for (int reads = 0; reads < 3; ++reads) {
        for (const Change& c : changes) {
            c.apply();
            if (reads == 1) (void)root.Position(), (void)root.LocalToWorld();
            if (reads == 2) (void)mid.Position(), (void)leaf.Rotation();
            ExpectFresh(leaf, c.name);
            ExpectFresh(mid, c.name);
            ExpectFresh(root, c.name);
        }
    }
    EXPECT_NEAR(leaf.Position().x, 7.0f, 1e-4f);
}

// A root's step in its own space goes along its present rotation, bit for bit as turning the
// step anew, whatever happened since the last step: the same step again with nothing read in
// between, with the world values read, after a turn, as a child and as a root again; and
// whatever was read in between sees where the steps took it.
TEST_F(Transforms, AStepInSelfSpaceGoesAlongThePresentRotation) {
    Transform& walker = engine::CreateObject("Walker").GetTransform();
    Transform& other = engine::CreateObject("Other").GetTransform();
    other.SetPositionAndRotation({3, 0, -2}, engine::EulerToQuat({0, 30, 0}));
    walker.SetLocalEulerAngles({0, 37, 0});
    const Vec3 step(0.001f, 0.0f, 0.002f);
    const Vec3 otherStep(-0.5f, 0.25f, 0.125f);

    struct Between {
        std::string name;
        std::function<void()> apply;
        Vec3 step;
    };
    const std::vector<Between> between = {
        {"nothing", [] {}, step},
        {"nothing again", [] {}, step},
        {"the world matrix read", [&] { (void)walker.LocalToWorld(); }, step},
        {"nothing after the read", [] {}, step},
        {"a turn",
         [&] {
             walker.Rotate({0, 15, 0});
         },
         step},
        {"a turn and a read",
         [&] {
             walker.Rotate({5, 0, 0}), (void)walker.TransformPoint({1, 0, 0});
         },
         step},
        {"another step", [] {}, otherStep},
        {"the first step again", [] {}, step},
        {"a rotation set",
         [&] {
             walker.SetRotation(engine::EulerToQuat({0, -80, 3}));
         },
         step},
        {"a local rotation set",
         [&] {
             walker.SetLocalRotation(engine::EulerToQuat({0, 12, 0}));
         },
         step},
        {"local Euler angles set",
         [&] {
             walker.SetLocalEulerAngles({0, 50, 0});
         },
         step},
        {"a time under another root",
         [&] {
             walker.SetParent(&other);
             walker.Translate(step);
             walker.Rotate({0, 10, 0});
             walker.SetParent(nullptr);
         },
         step},
        {"a zero step", [] {}, Vec3(0.0f)},
        {"a negative zero step", [] {}, Vec3(-0.0f)},
    };
    for (const Between& b : between) {
        SCOPED_TRACE(b.name);
        b.apply();
        // Two steps with nothing read between them, then a read, then a step after the read.
        for (int again = 0; again < 3; ++again) {
            const glm::mat3 turn = glm::mat3_cast(walker.LocalRotation());
            const Vec3 want =
                walker.LocalPosition() + (turn[0] * b.step.x + turn[1] * b.step.y + turn[2] * b.step.z);
            walker.Translate(b.step);
            EXPECT_EQ(walker.LocalPosition().x, want.x);
            EXPECT_EQ(walker.LocalPosition().y, want.y);
            EXPECT_EQ(walker.LocalPosition().z, want.z);
            if (again > 0) ExpectFresh(walker, b.name);
        }
    }

    // A child steps along its world rotation.
    walker.SetParent(&other);
    const Vec3 before = walker.Position();
    const Vec3 along = walker.Rotation() * step;
    walker.Translate(step);
    walker.Translate(step);
    EXPECT_NEAR(glm::length(walker.Position() - (before + 2.0f * along)), 0.0f, 1e-5f);
}

TEST_F(Transforms, ABlueprintsPlacementIsSeenByItsChildren) {
    engine::ObjectBlueprint bp;
    bp.name = "Parent";
    bp.position = {0, 0, 10};
    bp.rotation = engine::EulerToQuat({0, 90, 0});
    bp.scale = {2, 2, 2};
    engine::ObjectBlueprint child;
    child.name = "Child";
    child.position = {0, 0, 1};
    bp.children.push_back(child);
    engine::SceneObject& o = engine::Instantiate(bp);
    const Transform& c = o.GetTransform().GetChild(0);
    // One ahead of a parent turned to +X and doubled in size: 2 along world +X.
    EXPECT_NEAR(c.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(c.Position().z, 10.0f, 1e-4f);
    EXPECT_NEAR(c.LossyScale().y, 2.0f, 1e-5f);
    ExpectFresh(c, "instantiated");
}

}  // namespace
