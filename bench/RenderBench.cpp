// Rendering: the sample level at 540 x 960 on Mesa's software renderer (llvmpipe), with at least
// 200 mesh renderers and 2,000 live particles. Per frame: the whole frame (step, draw, present,
// finish) gives frames per second; the renderer's own submission time (from the start of its
// frame to its last GL call) is the CPU cost of drawing. Medians of all measured frames.
//
// The window runs under an Xvfb started here when the machine has one, else offscreen (set
// SPELLPATH_BENCH_OFFSCREEN=1 to choose offscreen; SPELLPATH_BENCH_MSAA=4 to draw multisampled, as
// GPUs do). Run it again with GALLIUM_NOOP=1 to time
// submission with a driver that draws nothing: that excludes the GPU's work, which on llvmpipe
// otherwise partly runs inside the draw calls.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/VirtualDisplay.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneRenderer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kRenderers = 200;
constexpr int kParticles = 2000;
constexpr double kDt = 1.0 / 60.0;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Spark clouds over the level, lasting the whole run, so the particle count stays put.
void AddSparks(engine::World& world, int count) {
    auto glow =
        std::make_shared<engine::Material>(engine::ShaderKind::Additive, engine::Color{1.0f, 0.6f, 0.25f});
    const int clouds = 8;
    for (int c = 0; c < clouds; ++c) {
        engine::ObjectBlueprint blueprint;
        blueprint.name = "Bench Sparks";
        blueprint.position = {-3.0f + 6.0f * static_cast<float>(c % 2), 1.0f + 0.3f * static_cast<float>(c),
                              4.0f + 2.5f * static_cast<float>(c)};
        const int n = count / clouds + (c < count % clouds ? 1 : 0);
        blueprint.components.push_back([n, glow](engine::SceneObject& o) {
            auto& ps = o.AddComponent<engine::ParticleSystem>();
            ps.looping = false;
            ps.duration = 1000.0f;
            ps.rateOverTime = 0.0f;
            ps.bursts = {{0.0f, static_cast<float>(n)}};
            ps.maxParticles = n;
            ps.startLifetime = {1000.0f, 1000.0f};
            ps.startSpeed = {0.2f, 1.2f};
            ps.drag = 0.6f;
            ps.shape = engine::ParticleShape::Sphere;
            ps.shapeRadius = 1.5f;
            ps.startSize = {0.08f, 0.2f};
            ps.material = glow;
        });
        world.Instantiate(blueprint);
    }
}

void BM_SampleLevelFrame(benchmark::State& state) {
    const bool offscreen = std::getenv("SPELLPATH_BENCH_OFFSCREEN") != nullptr;
    engine::VirtualDisplay display;
    std::string error;
    if (!offscreen && !engine::SdlWindow::DisplayAvailable() && engine::VirtualDisplay::XvfbInstalled() &&
        !display.Start(1280, 1024, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world;
    engine::RegisterEngineTypes();
    auto library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
    world.SetBuildList(library->MakeBuildEntries({"scenes/Sample.json"}));
    if (!world.LoadSceneNow(0)) {
        state.SkipWithError("the sample level does not load");
        return;
    }
    auto& rw = world.GetModule<engine::RenderWorld>();
    if (rw.renderers.size() < static_cast<size_t>(kRenderers)) {
        state.SkipWithError("the sample level has fewer than 200 mesh renderers");
        return;
    }
    for (int i = 0; i < 30; ++i) world.Step(kDt);  // its own effects settle to a steady count
    int sampleParticles = 0;
    for (const engine::ParticleSystem* ps : rw.particleSystems) sampleParticles += ps->ParticleCount();
    AddSparks(world, std::max(0, kParticles - sampleParticles));

    engine::SdlWindow window;
    engine::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.offscreen = offscreen || !engine::SdlWindow::DisplayAvailable();
    config.vsync = false;  // as fast as it goes
    // The window draws without multisampling in software; SPELLPATH_BENCH_MSAA=4 measures with.
    if (const char* s = std::getenv("SPELLPATH_BENCH_MSAA")) {
        config.msaaSamples = std::atoi(s);
        config.multisampleInSoftware = true;
    }
    if (window.Open(config, error) != engine::WindowOpenResult::Opened) {
        state.SkipWithError(error.c_str());
        return;
    }
    const glm::ivec2 size = window.DrawableSize();
    engine::Input::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
    auto& renderer = world.GetModule<engine::SceneRenderer>();
    if (!renderer.Attach(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto frame = [&] {
        window.PumpEvents();
        world.Step(kDt);
        window.Present();
        glFinish();
    };
    for (int i = 0; i < 60; ++i) frame();  // uploads, shader warm-up

    std::vector<double> frameSeconds, submitSeconds;
    frameSeconds.reserve(4096);
    submitSeconds.reserve(4096);
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        submitSeconds.push_back(renderer.Stats().submitSeconds);
    }
    const double frames = static_cast<double>(frameSeconds.size());
    const engine::RenderStats& stats = renderer.Stats();
    state.counters["fps_median"] = 1.0 / Median(frameSeconds);
    state.counters["frame_ms_median"] = Median(frameSeconds) * 1e3;
    state.counters["submit_ms_median"] = Median(submitSeconds) * 1e3;
    state.counters["renderers"] = static_cast<double>(rw.renderers.size());
    state.counters["drawn_meshes"] = stats.meshInstances;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["particles"] = stats.particles;
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(bench::AllocationCount() - allocsBefore) / frames : 0;
    state.counters["msaa"] = window.MsaaSamples();
    state.SetLabel(std::string(config.offscreen ? "offscreen" : "window") + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                   (std::getenv("GALLIUM_NOOP") ? ", GALLIUM_NOOP" : ""));
    renderer.Detach();
}
BENCHMARK(BM_SampleLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
