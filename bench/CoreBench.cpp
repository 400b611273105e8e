// Engine core: the bare frame, component updates, waiting routines and event raises, each with
// the number of heap allocations per iteration in steady state.
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "support/AllocationCounter.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Listener : engine::Component {
    int hits = 0;
    void On(int v) { hits += v; }
};

// Runs `body` once per benchmark iteration and reports allocations per iteration after warm-up.
template <class F>
void Measure(benchmark::State& state, F&& body) {
    for (int i = 0; i < 10; ++i) body();
    uint64_t before = bench::AllocationCount();
    int64_t n = 0;
    for (auto _ : state) {
        body();
        ++n;
    }
    state.counters["allocs/iter"] = n ? static_cast<double>(bench::AllocationCount() - before) / n : 0.0;
}

void BM_BareFrame(benchmark::State& state) {
    engine::World world;
    engine::CreateObject("Empty");
    Measure(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_BareFrame);

void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) engine::CreateObject("S").AddComponent<Spinner>();
    world.Step(1.0 / 60);
    Measure(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_FrameWith10kUpdatingComponents);

engine::Routine Sleeper() {
    for (;;) co_await engine::WaitSeconds(1000.0);
}

void BM_FrameWith10kRoutinesWaitingOnSeconds(benchmark::State& state) {
    engine::World world;
    auto& owner = engine::CreateObject("Owner").AddComponent<engine::Component>();
    for (int i = 0; i < 10000; ++i) owner.StartRoutine(Sleeper());
    Measure(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_FrameWith10kRoutinesWaitingOnSeconds);

engine::Routine Ticker() {
    for (;;) co_await engine::NextFrame();
}

void BM_FrameWith1kRoutinesResumingEveryFrame(benchmark::State& state) {
    engine::World world;
    auto& owner = engine::CreateObject("Owner").AddComponent<engine::Component>();
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(Ticker());
    Measure(state, [&] { world.Step(1.0 / 60); });
}
BENCHMARK(BM_FrameWith1kRoutinesResumingEveryFrame);

void BM_EventRaisedTo100Subscribers(benchmark::State& state) {
    engine::World world;
    engine::Event<int> event;
    for (int i = 0; i < 100; ++i) event.Add(&engine::CreateObject("L").AddComponent<Listener>(), &Listener::On);
    Measure(state, [&] { event.Raise(1); });
}
BENCHMARK(BM_EventRaisedTo100Subscribers);

}  // namespace
