// SceneLoadLoop: the timed loop of the level-load benches: each iteration loads build entry 1
// additively and lets the frame build it; the unload between iterations, and what a bench asks
// to be done before each load, are not timed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

#include "engine/core/World.h"

namespace bench {

// Returns the number of objects the level scene built (the world's own first scene excluded).
inline size_t TimeSceneLoads(benchmark::State& state, engine::World& world,
                             const std::function<void()>& beforeEach = {}) {
    size_t objects = 0;
    for (auto _ : state) {
        if (beforeEach) {
            state.PauseTiming();
            beforeEach();
            state.ResumeTiming();
        }
        engine::AsyncOperation op = world.LoadSceneAdditive(1);
        world.Step(1.0 / 60);  // the end of this frame builds the scene
        if (!op.Succeeded()) state.SkipWithError("the level did not load");
        state.PauseTiming();
        objects = world.ObjectCount() - 1;
        world.UnloadScene(1);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
    return objects;
}

}  // namespace bench
