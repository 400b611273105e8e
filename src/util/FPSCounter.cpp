// FPSCounter: the counting routine.
#include "util/FPSCounter.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/DebugLogWindow.h"
#include "engine/ui/Text.h"

// Counts frames until their summed time reaches one second, then stores the count, shows it and
// writes it to the debug log window. Each round is a routine of its own that starts its successor
// before it ends.
void FPSCounter::RegisterType(engine::TypeRegistry& r) {
    r.Component<FPSCounter>("FPSCounter").Field("counterText", &FPSCounter::counterText);
}

void FPSCounter::Start() {
    StartRoutine(Count());
}

engine::Routine FPSCounter::Count() {
    int count = 0;
    // Summed in double: sixty float steps of 1/60 must reach one second.
    double t = 0.0;
    // Skips the current frame, so the one that closed a round is not counted again in the next.
    co_await engine::NextFrame();
    for (;;) {
        t += engine::Time::DeltaTime();
        ++count;
        if (t >= 1.0) {
            lastCount_ = count;
            const std::string shown = std::to_string(count);
            if (engine::Text* label = counterText.Get()) label->SetText(shown);
            engine::DebugLogWindow::Write("FPS", shown, "Performance");
            // The new round starts from zero; time beyond the full second is dropped.
            StartRoutine(Count());
            co_return;
        }
        co_await engine::NextFrame();
    }
}
