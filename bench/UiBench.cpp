// Interface: a canvas of 500 elements (images, labels, buttons in nested panels) laid out and
// turned into a draw list (the CPU half of drawing it), one pointer raycast over it, laying out
// a 200-character label, and a steady frame of a world with that canvas (input phase with the
// event system, layout, draw list), each with its heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/Measure.h"

namespace {

using engine::Vec2;

// 50 panels of 10 elements: 500 elements under the canvas, a tenth of them labels.
struct BigCanvas {
    BigCanvas() {
        engine::Input::SetScreenSize({1080, 1920});
        engine::SceneObject& root = world.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        for (int p = 0; p < 50; ++p) {
            engine::SceneObject& panel = world.CreateObject("Panel", &root.GetTransform());
            auto& prt = engine::RectTransform::Of(panel);
            prt.anchorMin = prt.anchorMax = {0.1f * (p % 10), 0.2f * (p / 10)};
            prt.pivot = {0, 0};
            prt.sizeDelta = {70, 250};
            for (int i = 0; i < 9; ++i) {
                engine::SceneObject& e = world.CreateObject("Item", &panel.GetTransform());
                auto& rt = engine::RectTransform::Of(e);
                rt.anchorMin = {0, i / 9.0f};
                rt.anchorMax = {1, (i + 1) / 9.0f};
                rt.sizeDelta = {-4, -4};
                e.AddComponent<engine::Image>().color = {0.2f + 0.01f * i, 0.4f, 0.8f, 1};
                if (i == 4) e.AddComponent<engine::Button>();
            }
            engine::SceneObject& label = world.CreateObject("Label", &panel.GetTransform());
            engine::RectTransform::Of(label).Stretch();
            label.AddComponent<engine::Text>().text = "Level " + std::to_string(p + 1);
        }
        world.Step(1.0 / 60.0);
    }
    engine::World world;
};

void BM_LayoutAndDrawList500(benchmark::State& state) {
    BigCanvas c;
    auto& ui = engine::UiSystem::Current();
    bench::MeasureWithAllocations(state, [&] {
        const auto& list = ui.BuildDrawList();
        benchmark::DoNotOptimize(list.vertices.data());
    });
    state.counters["quads"] = static_cast<double>(ui.DrawList().QuadCount());
}
BENCHMARK(BM_LayoutAndDrawList500)->Unit(benchmark::kMicrosecond);

void BM_Raycast500(benchmark::State& state) {
    BigCanvas c;
    auto& ui = engine::UiSystem::Current();
    ui.Layout();
    int i = 0;
    bench::MeasureWithAllocations(state, [&] {
        // A point over the canvas, moving so every call walks a different part of the list.
        const Vec2 p{static_cast<float>((i * 37) % 1080), static_cast<float>((i * 91) % 1920)};
        ++i;
        benchmark::DoNotOptimize(ui.Raycast(p));
    });
}
BENCHMARK(BM_Raycast500)->Unit(benchmark::kMicrosecond);

void BM_Label200(benchmark::State& state) {
    const engine::Font& font = *engine::Font::Default();
    font.Ready();
    std::string text;
    while (text.size() < 200) text += "Уровень пройден! Level complete. ";
    text.resize(200);
    engine::TextLayout layout;
    engine::TextLayoutSettings s;
    s.fontSize = 28;
    s.alignment = engine::TextAnchor::MiddleCenter;
    bench::MeasureWithAllocations(state, [&] {
        layout.Layout(font, text, {{0, 0}, {600, 400}}, s);
        benchmark::DoNotOptimize(layout.Quads().data());
    });
}
BENCHMARK(BM_Label200)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameWithCanvas(benchmark::State& state) {
    BigCanvas c;
    auto& ui = engine::UiSystem::Current();
    bench::MeasureWithAllocations(state, [&] {
        c.world.Step(1.0 / 60.0);
        ui.BuildDrawList();
    });
}
BENCHMARK(BM_SteadyFrameWithCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
