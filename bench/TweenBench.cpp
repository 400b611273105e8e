// Tweens: one tween phase with 10,000 running tweens (floats through a getter and a setter, and
// transform moves), the float phase at 1,000 and 10,000 and a whole frame with 1,000, a
// sequence-heavy frame, and a frame in which tweens finish and new ones
// start; each with the heap allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "support/Measure.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kDt = 1.0 / 60.0;

void BM_TweenPhase10kFloatTweens(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& tweens = world.GetModule<engine::TweenManager>();
    bench::MeasureWithAllocations(
        state, [&] { tweens.Advance(kDt, kDt); }, "allocs/frame");
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenPhase10kFloatTweens);

// The same phase for 1,000 and 10,000 tweens: the cost per tween should not depend on how many
// there are.
void BM_TweenPhaseFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                          1.0f + 0.001f * static_cast<float>(i % 1000))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& tweens = world.GetModule<engine::TweenManager>();
    bench::MeasureWithAllocations(
        state, [&] { tweens.Advance(kDt, kDt); }, "allocs/frame");
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenPhaseFloatTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole frame of a world whose only work is 1,000 running tweens.
void BM_Frame1kTweens(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(1000, 0.0f);
    for (int i = 0; i < 1000; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                          1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    bench::MeasureWithAllocations(
        state, [&] { world.Step(kDt); }, "allocs/frame");
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame1kTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenPhase10kTransformMoves(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = engine::CreateObject("Mover").GetTransform();
        engine::Tween::Move(t, {1.0f, 2.0f, 3.0f}, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    auto& tweens = world.GetModule<engine::TweenManager>();
    bench::MeasureWithAllocations(
        state, [&] { tweens.Advance(kDt, kDt); }, "allocs/frame");
}
BENCHMARK(BM_TweenPhase10kTransformMoves);

void BM_TweenPhase1kSequencesOf4(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(1000 * 4, 0.0f);
    for (int i = 0; i < 1000; ++i) {
        engine::Sequence s = engine::Tween::NewSequence();
        for (int k = 0; k < 4; ++k) {
            float* v = &values[i * 4 + k];
            s.Append(engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.3f));
        }
        s.SetLoops(-1);
    }
    auto& tweens = world.GetModule<engine::TweenManager>();
    bench::MeasureWithAllocations(
        state, [&] { tweens.Advance(kDt, kDt); }, "allocs/frame");
}
BENCHMARK(BM_TweenPhase1kSequencesOf4);

// 1,000 short tweens running at any time; every frame some finish and as many new ones start.
void BM_FrameWithTweenChurn(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(1000, 0.0f);
    int next = 0;
    auto spawn = [&] {
        float* v = &values[next++ % 1000];
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f);
    };
    for (int i = 0; i < 1000; ++i) spawn();
    bench::MeasureWithAllocations(
        state,
        [&] {
            world.Step(kDt);
            for (int missing = 1000 - engine::Tween::RunningCount(); missing > 0; --missing) spawn();
        },
        "allocs/frame");
}
BENCHMARK(BM_FrameWithTweenChurn);

}  // namespace
