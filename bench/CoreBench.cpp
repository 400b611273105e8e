// Engine core: the bare frame, component updates, waiting routines and event raises, each with
// the number of heap allocations per iteration in steady state.
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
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
    for (int i = 0; i < 100; ++i) event.Add(&engine::CreateObject("L").AddComponent<Listener>(), &Listener::On);
    bench::MeasureWithAllocations(state, [&] { event.Raise(1); });
}
BENCHMARK(BM_EventRaisedTo100Subscribers);

}  // namespace
