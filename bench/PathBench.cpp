// Paths: lookups by distance on a 1,000-vertex path (a binary search), the closest distance to
// a point (a walk), sampling a path, a new creator of a path sampled before, and a frame of
// 1,000 followers; allocations per lookup.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/path/LevelPath.h"
#include "engine/path/PathCarrier.h"
#include "engine/path/SampledPath.h"
#include "support/AllocationCounter.h"

namespace {

// A winding level path about 100 units long, sampled every 0.1 units: 1,000 vertices.
engine::PathCurve Winding() {
    std::vector<engine::Vec3> anchors;
    for (int i = 0; i < 8; ++i) anchors.push_back({(i % 2) * 6.0f - 3.0f, 0.0f, i * 12.0f});
    return engine::PathCurve(anchors);
}

const engine::SampledPath& ThousandVertices() {
    static const engine::SampledPath path = [] {
        engine::PathCurve b = Winding();
        float spacing = 0.1f;
        engine::SampledPath path(b, engine::Mat4(1.0f), spacing);
        // Tune the spacing to exactly 1,000 vertices.
        for (int i = 0; i < 50 && path.VertexCount() != 1000; ++i) {
            spacing *= static_cast<float>(path.VertexCount() - 1) / 999.0f;
            path = engine::SampledPath(b, engine::Mat4(1.0f), spacing);
        }
        return path;
    }();
    return path;
}

template <class F>
void Measure(benchmark::State& state, F&& body) {
    uint64_t before = bench::AllocationCount();
    int64_t n = 0;
    for (auto _ : state) {
        body(n);
        ++n;
    }
    state.counters["allocs/iter"] = n ? static_cast<double>(bench::AllocationCount() - before) / n : 0.0;
}

void BM_PointAtDistance1kVertices(benchmark::State& state) {
    const engine::SampledPath& path = ThousandVertices();
    state.counters["vertices"] = static_cast<double>(path.VertexCount());
    const float step = path.Length() / 997.0f;
    Measure(state, [&](int64_t i) {
        benchmark::DoNotOptimize(path.GetPointAtDistance(static_cast<float>(i % 2000) * step));
    });
}
BENCHMARK(BM_PointAtDistance1kVertices);

void BM_RotationAtDistance1kVertices(benchmark::State& state) {
    const engine::SampledPath& path = ThousandVertices();
    const float step = path.Length() / 997.0f;
    Measure(state, [&](int64_t i) {
        benchmark::DoNotOptimize(path.GetRotationAtDistance(static_cast<float>(i % 2000) * step));
    });
}
BENCHMARK(BM_RotationAtDistance1kVertices);

void BM_ClosestDistance1kVertices(benchmark::State& state) {
    const engine::SampledPath& path = ThousandVertices();
    Measure(state, [&](int64_t i) {
        benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath({1.0f, 0.5f, static_cast<float>(i % 90)}));
    });
}
BENCHMARK(BM_ClosestDistance1kVertices);

void BM_Sample1kSampledPath(benchmark::State& state) {
    const engine::PathCurve b = Winding();
    const float spacing = ThousandVertices().CumulativeDistance(1);
    Measure(state,
            [&](int64_t) { benchmark::DoNotOptimize(engine::SampledPath(b, engine::Mat4(1.0f), spacing)); });
}
BENCHMARK(BM_Sample1kSampledPath);

// A level played again: a new creator of a path already sampled at the same placement takes the
// kept sampling (a copy of its vertices) instead of sampling it again.
void BM_NewCreatorOfAKnownPath(benchmark::State& state) {
    engine::World world;
    const engine::PathCurve b = Winding();
    Measure(state, [&](int64_t) {
        state.PauseTiming();
        engine::SceneObject& o = engine::CreateObject("Track");
        auto& track = o.AddComponent<engine::LevelPath>();
        track.SetCurve(b);
        state.ResumeTiming();
        benchmark::DoNotOptimize(track.Path().Length());
        state.PauseTiming();
        engine::Destroy(&o);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    });
}
BENCHMARK(BM_NewCreatorOfAKnownPath);

void BM_Frame1kFollowers(benchmark::State& state) {
    engine::World world;
    auto& track = engine::CreateObject("Track").AddComponent<engine::LevelPath>();
    track.SetCurve(Winding());
    for (int i = 0; i < 1000; ++i) {
        auto& f = engine::CreateObject("Walker").AddComponent<engine::PathCarrier>();
        f.levelPath = &track;
        f.distanceTravelled = static_cast<float>(i) * 0.1f;
    }
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    Measure(state, [&](int64_t) { world.Step(1.0 / 60); });
}
BENCHMARK(BM_Frame1kFollowers);

}  // namespace
