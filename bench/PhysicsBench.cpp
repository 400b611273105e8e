// Physics: whole frames of a world whose cost is its physics phase.
// - N kinematic colliders moving back and forth (neighbours touch in turn) past 50 static
//   triggers, for N from 250 to 4,000, with the fitted complexity, and the heap allocations per
//   frame once warm;
// - N kinematic spheres swinging through 50 trigger slabs (N from 250 to 4,000, and 4,000
//   through slabs 320 m long), with the enter and exit counts per frame over whole swings;
// - 100 dynamic boxes dropped onto a ground, measured over the 4 s in which they fall and
//   settle (the world is built again, outside the timing, every 240 frames), and the same pile
//   at rest;
// - ten rag-dolls (6 bodies, 5 joints, as an enemy's skeleton) let go from dormant with a push,
//   per frame over the 5 s until they are removed, with a ground to lie on and without one.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

uint64_t Allocations() {
    return bench::AllocationCountWithPhysics();
}

void BM_KinematicCollidersMovingPast50Triggers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<engine::Transform*> movers;
    std::vector<engine::Vec3> homes;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::CreateObject("Mover");
        const engine::Vec3 home(3.0f * static_cast<float>(i % side), 0.0f,
                                3.0f * static_cast<float>(i / side));
        o.GetTransform().SetPosition(home);
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        movers.push_back(&o.GetTransform());
        homes.push_back(home);
    }
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& zone = engine::CreateObject("Zone");
        const int cell = (i * 7919) % count;
        zone.GetTransform().SetPosition(homes[static_cast<size_t>(cell)] + engine::Vec3(1.5f, 0, 0));
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.SetSize(engine::Vec3(1.0f));
        box.SetIsTrigger(true);
    }
    auto& physics = world.GetModule<engine::PhysicsWorld>();
    int frame = 0;
    auto step = [&] {
        // Neighbours swing in opposite phase, so they touch and part every two seconds.
        const float t = static_cast<float>(frame++) * static_cast<float>(kDt) * 3.14159f;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float swing = 1.2f * std::sin(t + ((i % 2) ? 3.14159f : 0.0f));
            movers[i]->SetPosition(homes[i] + engine::Vec3(swing, 0, 0));
        }
        world.Step(kDt);
    };
    for (int i = 0; i < 120; ++i) step();  // one full swing: every list has its room
    const uint64_t before = Allocations();
    int64_t frames = 0;
    size_t maxContacts = 0;
    for (auto _ : state) {
        step();
        ++frames;
        maxContacts = std::max(maxContacts, physics.ContactCount());
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(Allocations() - before) / frames : 0.0;
    state.counters["contacts"] = static_cast<double>(maxContacts);
    state.SetComplexityN(count);
}
BENCHMARK(BM_KinematicCollidersMovingPast50Triggers)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// N kinematic spheres in rows along x, each swinging 4 m along z through 50 trigger slabs that
// lie across all rows (a slab is `slabLength` long in x): every sphere enters and leaves a
// slab every few frames. A slab length of 0 gives 2 m between the spheres of a row. The enter and exit counts
// are reported, so that a change which loses or doubles contacts shows in the figures.
struct Enters : engine::Component {
    static inline int64_t enters = 0;
    static inline int64_t exits = 0;
    void OnOverlapBegin(engine::Collider&) override { ++enters; }
    void OnOverlapEnd(engine::Collider&) override { ++exits; }
};

void SpheresSwingingThroughSlabs(benchmark::State& state, int count, float slabLength) {
    engine::World world;
    const int rows = 50;
    std::vector<engine::Transform*> movers;
    std::vector<engine::Vec3> homes;
    // Spheres of a row stand `pitch` apart and never touch each other.
    const int perRow = (count + rows - 1) / rows;
    if (slabLength <= 0.0f) slabLength = 2.0f * static_cast<float>(perRow);
    const float pitch = slabLength / static_cast<float>(perRow);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::CreateObject("Sphere");
        const engine::Vec3 home(pitch * static_cast<float>(i / rows), 0.0f,
                                4.0f * static_cast<float>(i % rows));
        o.GetTransform().SetPosition(home);
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        movers.push_back(&o.GetTransform());
        homes.push_back(home);
    }
    for (int i = 0; i < rows; ++i) {
        engine::SceneObject& slab = engine::CreateObject("Slab");
        slab.GetTransform().SetPosition(
            engine::Vec3(0.5f * slabLength, 0.0f, 4.0f * static_cast<float>(i) + 2.0f));
        auto& box = slab.AddComponent<engine::BoxCollider>();
        box.SetSize(engine::Vec3(slabLength + 2.0f, 2.0f, 0.5f));
        box.SetIsTrigger(true);
        slab.AddComponent<Enters>();
    }
    int frame = 0;
    auto step = [&] {
        const float t = static_cast<float>(frame++) * static_cast<float>(kDt) * 3.14159f;
        for (size_t i = 0; i < movers.size(); ++i) {
            const float swing = 2.0f + 2.0f * std::sin(t + 0.37f * static_cast<float>(i % 17));
            movers[i]->SetPosition(homes[i] + engine::Vec3(0, 0, swing));
        }
        world.Step(kDt);
    };
    for (int i = 0; i < 120; ++i) step();
    Enters::enters = Enters::exits = 0;
    const uint64_t before = Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    // The swing under way is finished untimed, so that the counts cover whole swings (two
    // seconds each) and read the same however many frames were timed.
    while (frames % 120 != 0) {
        step();
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(Allocations() - before) / frames : 0.0;
    state.counters["enters/frame"] = frames ? static_cast<double>(Enters::enters) / frames : 0.0;
    state.counters["exits/frame"] = frames ? static_cast<double>(Enters::exits) / frames : 0.0;
    state.SetComplexityN(count);
}

void BM_KinematicSpheresSwingingThrough50TriggerSlabs(benchmark::State& state) {
    SpheresSwingingThroughSlabs(state, static_cast<int>(state.range(0)), 0.0f);
}
BENCHMARK(BM_KinematicSpheresSwingingThrough50TriggerSlabs)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same with slabs 320 m long: long boxes are where a general convex solver lost contacts.
void BM_4000KinematicSpheresThroughLongSlabs(benchmark::State& state) {
    SpheresSwingingThroughSlabs(state, 4000, 320.0f);
}
BENCHMARK(BM_4000KinematicSpheresThroughLongSlabs)->Unit(benchmark::kMillisecond);

struct Pile {
    std::unique_ptr<engine::World> world;
    std::vector<engine::Rigidbody*> bodies;

    void Build() {
        bodies.clear();
        world.reset();
        world = std::make_unique<engine::World>();
        engine::CreateObject("Ground").AddComponent<engine::GroundCollider>();
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& o = engine::CreateObject("Crate");
            // Ten columns of ten, staggered so that crates land on crates.
            o.GetTransform().SetPosition(engine::Vec3(1.1f * static_cast<float>(i % 10),
                                                      1.0f + 1.2f * static_cast<float>(i / 10),
                                                      0.3f * static_cast<float>(i % 3)));
            o.GetTransform().SetEulerAngles(engine::Vec3(0, 7.0f * static_cast<float>(i), 0));
            bodies.push_back(&o.AddComponent<engine::Rigidbody>());
            o.AddComponent<engine::BoxCollider>();
        }
    }
};

void BM_100DynamicBodiesSettlingOnAGround(benchmark::State& state) {
    Pile pile;
    pile.Build();
    int frame = 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (frame == 240) {
            state.PauseTiming();
            pile.Build();
            frame = 0;
            state.ResumeTiming();
        }
        const uint64_t before = Allocations();
        pile.world->Step(kDt);
        // The first frame is the one in which the crates join (their shapes and bodies are made).
        if (frame > 0) allocations += Allocations() - before;
        ++frame;
        ++frames;
    }
    state.counters["allocs/frame after joining"] = frames ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_100DynamicBodiesSettlingOnAGround)->Unit(benchmark::kMillisecond);

// The same pile once it has settled and gone to sleep: what a level pays for rag-dolls lying
// about.
void BM_100DynamicBodiesAtRest(benchmark::State& state) {
    Pile pile;
    pile.Build();
    for (int i = 0; i < 600; ++i) pile.world->Step(kDt);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = Allocations();
        pile.world->Step(kDt);
        allocations += Allocations() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    int sleeping = 0;
    for (auto* b : pile.bodies) sleeping += b->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = sleeping;
}
BENCHMARK(BM_100DynamicBodiesAtRest)->Unit(benchmark::kMillisecond);

// Ten skeletons of a torso (box), a head (sphere), two arms and two legs (capsules), held by
// cone-twist joints (head, arms) and hinges (legs), standing dormant (switched off, kinematic) as
// an enemy's do. At frame 0 they are let go as a dying enemy's: triggers for 0.5 s, then solid,
// each part pushed back once; at 5 s they are removed, and the world is built again (outside the
// timing).
struct Ragdolls {
    std::unique_ptr<engine::World> world;
    std::vector<engine::SceneObject*> roots;
    std::vector<engine::SceneObject*> parts;

    void Build(bool ground) {
        roots.clear();
        parts.clear();
        world.reset();
        world = std::make_unique<engine::World>();
        if (ground) engine::CreateObject("Ground").AddComponent<engine::GroundCollider>();
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject& root = engine::CreateObject("Enemy");
            root.GetTransform().SetPosition(engine::Vec3(3.0f * static_cast<float>(i), 0.0f, 0.0f));
            roots.push_back(&root);
            auto part = [&](const char* name, const engine::Vec3& at) -> engine::SceneObject& {
                engine::SceneObject& o = engine::CreateObject(name);
                o.GetTransform().SetParent(&root.GetTransform(), false);
                o.GetTransform().SetLocalPosition(at);
                auto& body = o.AddComponent<engine::Rigidbody>();
                body.SetIsKinematic(true);
                body.SetMass(0.17f);
                parts.push_back(&o);
                return o;
            };
            // Arms and legs: capsules 0.62 m long.
            auto limb = [&](const char* name, const engine::Vec3& at, float radius) -> engine::SceneObject& {
                engine::SceneObject& o = part(name, at);
                auto& shape = o.AddComponent<engine::CapsuleCollider>();
                shape.SetRadius(radius);
                shape.SetHeight(0.62f);
                return o;
            };
            engine::SceneObject& torso = part("Torso", engine::Vec3(0, 0.9f, 0));
            torso.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.8f, 0.75f, 0.6f));
            auto& torsoBody = *torso.Get<engine::Rigidbody>();
            engine::SceneObject& head = part("Head", engine::Vec3(0, 1.55f, 0));
            head.AddComponent<engine::SphereCollider>().SetRadius(0.28f);
            auto& neck = head.AddComponent<engine::ConeTwistJoint>();
            neck.SetConnectedBody(&torsoBody);
            neck.anchor = engine::Vec3(0, -0.3f, 0);
            neck.swingSpan1 = neck.swingSpan2 = 35.0f;
            neck.twistSpan = 20.0f;
            for (float side : {-1.0f, 1.0f}) {
                engine::SceneObject& arm = limb("Arm", engine::Vec3(0.55f * side, 1.0f, 0), 0.12f);
                auto& shoulder = arm.AddComponent<engine::ConeTwistJoint>();
                shoulder.SetConnectedBody(&torsoBody);
                shoulder.anchor = engine::Vec3(0, 0.12f, 0);
                shoulder.swingSpan1 = shoulder.swingSpan2 = 70.0f;
                shoulder.twistSpan = 30.0f;
                engine::SceneObject& leg = limb("Leg", engine::Vec3(0.22f * side, 0.32f, 0), 0.13f);
                auto& hip = leg.AddComponent<engine::HingeJoint>();
                hip.SetConnectedBody(&torsoBody);
                hip.anchor = engine::Vec3(0, 0.28f, 0);
                hip.axis = engine::Vec3(1, 0, 0);
                hip.lowerLimit = -20.0f;
                hip.upperLimit = 80.0f;
            }
        }
        for (engine::SceneObject* p : parts) {
            p->Get<engine::Rigidbody>()->SetEnabled(false);
            p->Get<engine::Collider>()->SetEnabled(false);
        }
        for (int i = 0; i < 3; ++i) world->Step(kDt);  // standing, dormant
        for (engine::SceneObject* p : parts) {
            auto& body = *p->Get<engine::Rigidbody>();
            auto& shape = *p->Get<engine::Collider>();
            shape.SetIsTrigger(true);
            body.SetIsKinematic(false);
            body.SetEnabled(true);
            shape.SetEnabled(true);
            body.AddRelativeForce(engine::Vec3(0, 0, -200), engine::ForceMode::Force);
        }
    }
};

void BM_10RagdollsFallingFor5Seconds(benchmark::State& state) {
    const bool ground = state.range(0) != 0;
    constexpr int kFrames = 300;
    Ragdolls dolls;
    dolls.Build(ground);
    int frame = 0;
    int64_t frames = 0;
    double lowest = 0.0;
    int asleep = 0;
    for (auto _ : state) {
        if (frame == kFrames + 1) {
            state.PauseTiming();
            dolls.Build(ground);
            frame = 0;
            state.ResumeTiming();
        }
        if (frame == 30) {
            for (engine::SceneObject* p : dolls.parts) p->Get<engine::Collider>()->SetIsTrigger(false);
        }
        if (frame == kFrames) {
            lowest = dolls.parts[0]->GetTransform().Position().y;
            asleep = 0;
            for (engine::SceneObject* p : dolls.parts) asleep += p->Get<engine::Rigidbody>()->IsSleeping();
            for (engine::SceneObject* r : dolls.roots) engine::Destroy(r);
        }
        dolls.world->Step(kDt);
        ++frame;
        ++frames;
    }
    state.counters["torso y at 5 s"] = lowest;
    state.counters["asleep at 5 s"] = asleep;
}
BENCHMARK(BM_10RagdollsFallingFor5Seconds)->ArgName("ground")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
