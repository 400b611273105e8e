// Measure: runs a benchmark body once per iteration after a warm-up and reports the heap
// allocations per iteration (steady state should show 0).
#pragma once

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

namespace bench {

template <class F>
void MeasureWithAllocations(benchmark::State& state, F&& body, const char* counter = "allocs/iter") {
    for (int i = 0; i < 10; ++i) body();
    uint64_t before = AllocationCount();
    int64_t n = 0;
    for (auto _ : state) {
        body();
        ++n;
    }
    state.counters[counter] =
        n ? static_cast<double>(AllocationCount() - before) / static_cast<double>(n) : 0.0;
}

}  // namespace bench
