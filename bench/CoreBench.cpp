// Engine core: the bare frame, component updates, waiting routines and event raises, each with
// the number of heap allocations per iteration in steady state; and moving 10,000 root objects
// by Translate in their own space, in world space, and by setting the local position; and moving
// 2,500 roots each frame while reading where the end of a chain of three children below each
// now stands.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/Measure.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Listener : engine::Component {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_BareFrame(benchmark::State& state) {
    engine::World world;
    engine::CreateObject("Empty");
    bench::MeasureWithAllocations(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_BareFrame);

void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) engine::CreateObject("S").AddComponent<Spinner>();
    world.Step(1.0 / 60);
    bench::MeasureWithAllocations(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_FrameWith10kUpdatingComponents);

engine::Routine Sleeper() {
    for (;;) co_await engine::WaitSeconds(1000.0);
}

void BM_FrameWith10kRoutinesWaitingOnSeconds(benchmark::State& state) {
    engine::World world;
    auto& owner = engine::CreateObject("Owner").AddComponent<engine::Component>();
    for (int i = 0; i < 10000; ++i) owner.StartRoutine(Sleeper());
    bench::MeasureWithAllocations(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_FrameWith10kRoutinesWaitingOnSeconds);

engine::Routine Ticker() {
    for (;;) co_await engine::NextFrame();
}

void BM_FrameWith1kRoutinesResumingEveryFrame(benchmark::State& state) {
    engine::World world;
    auto& owner = engine::CreateObject("Owner").AddComponent<engine::Component>();
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(Ticker());
    bench::MeasureWithAllocations(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_FrameWith1kRoutinesResumingEveryFrame);

void BM_EventRaisedTo100Subscribers(benchmark::State& state) {
    engine::World world;
    engine::Event<int> event;
    for (int i = 0; i < 100; ++i)
        event.Add(&engine::CreateObject("L").AddComponent<Listener>(), &Listener::On);
    bench::MeasureWithAllocations(state, [&] { event.Raise(1); });
}
BENCHMARK(BM_EventRaisedTo100Subscribers);

// Each kind of move has a loop of its own, so that no move pays for choosing among them.
template <class Move>
void MoveRoots(benchmark::State& state, Move move) {
    engine::World world;
    std::vector<engine::Transform*> roots;
    for (int i = 0; i < 10000; ++i) {
        engine::Transform& t = engine::CreateObject("Mover").GetTransform();
        t.SetEulerAngles(engine::Vec3(0, static_cast<float>(i % 360), 0));
        roots.push_back(&t);
    }
    const engine::Vec3 step(0.001f, 0.0f, 0.002f);
    bench::MeasureWithAllocations(state, [&] {
        for (engine::Transform* t : roots) move(*t, step);
    });
    benchmark::DoNotOptimize(roots.front()->LocalPosition());
}

void BM_TranslateSelf10kRoots(benchmark::State& state) {
    MoveRoots(state,
              [](engine::Transform& t, const engine::Vec3& step) { t.Translate(step, engine::Space::Self); });
}
BENCHMARK(BM_TranslateSelf10kRoots)->Unit(benchmark::kMicrosecond);
void BM_TranslateWorld10kRoots(benchmark::State& state) {
    MoveRoots(state, [](engine::Transform& t, const engine::Vec3& step) {
        t.Translate(step, engine::Space::World);
    });
}
BENCHMARK(BM_TranslateWorld10kRoots)->Unit(benchmark::kMicrosecond);
void BM_SetLocalPosition10kRoots(benchmark::State& state) {
    MoveRoots(state, [](engine::Transform& t, const engine::Vec3& step) {
        t.SetLocalPosition(t.LocalPosition() + step);
    });
}
BENCHMARK(BM_SetLocalPosition10kRoots)->Unit(benchmark::kMicrosecond);
// The same moves, each followed by a read of where the object now stands, as physics or the
// renderer reads it once a frame.
void BM_TranslateSelfThenRead10kRoots(benchmark::State& state) {
    MoveRoots(state, [](engine::Transform& t, const engine::Vec3& step) {
        t.Translate(step, engine::Space::Self);
        benchmark::DoNotOptimize(t.Position());
    });
}
BENCHMARK(BM_TranslateSelfThenRead10kRoots)->Unit(benchmark::kMicrosecond);
void BM_TranslateWorldThenRead10kRoots(benchmark::State& state) {
    MoveRoots(state, [](engine::Transform& t, const engine::Vec3& step) {
        t.Translate(step, engine::Space::World);
        benchmark::DoNotOptimize(t.Position());
    });
}
BENCHMARK(BM_TranslateWorldThenRead10kRoots)->Unit(benchmark::kMicrosecond);

// A moved root marks its chain stale once; the read composes each link once.
void BM_MoveRootsReadChainEnds(benchmark::State& state) {
    engine::World world;
    std::vector<std::pair<engine::Transform*, engine::Transform*>> chains;
    for (int i = 0; i < 2500; ++i) {
        engine::Transform& root = engine::CreateObject("Root").GetTransform();
        root.SetEulerAngles(engine::Vec3(0, static_cast<float>(i % 360), 0));
        engine::Transform* end = &root;
        for (int d = 0; d < 3; ++d) {
            end = &engine::CreateObject("Link", end).GetTransform();
            end->SetLocalPosition(engine::Vec3(0.0f, 0.5f, 0.25f));
            end->SetLocalEulerAngles(engine::Vec3(10.0f, 0.0f, 0.0f));
        }
        chains.emplace_back(&root, end);
    }
    const engine::Vec3 step(0.0f, 0.0f, 0.002f);
    engine::Vec3 sum(0.0f);
    bench::MeasureWithAllocations(state, [&] {
        for (auto& [root, end] : chains) {
            root->Translate(step);
            sum += end->Position();
        }
    });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_MoveRootsReadChainEnds)->Unit(benchmark::kMicrosecond);

}  // namespace
