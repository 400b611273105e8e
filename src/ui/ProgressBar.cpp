// ProgressBar: fill and label.
#include "ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"

namespace Vendrel::UI {

// Shows progress as an image's fill and a formatted label, given either as a share from 0 to 1 or
// as a count out of a total. Init and Reset() both go through the share form with 0.
void ProgressBar::RegisterType(engine::TypeRegistry& r) {
    r.Component<ProgressBar, BaseForm>("ProgressBar")
        .Field("bar", &ProgressBar::bar)
        .Field("text", &ProgressBar::text)
        .Field("format", &ProgressBar::format);
    engine::UiMethods::Register<ProgressBar>("Reset", &ProgressBar::Reset);
    engine::UiMethods::Register<ProgressBar>(
        "SetProgress", static_cast<void (ProgressBar::*)(float)>(&ProgressBar::SetProgress));
}

void ProgressBar::InitInternal() {
    SetProgress(0.0f);
}

void ProgressBar::Reset() {
    SetProgress(0.0f);
}

void ProgressBar::SetProgress(float progress) {
    // std::clamp would let NaN through, so it becomes 0; infinities also give 0, not a full bar.
    if (!std::isfinite(progress)) progress = 0.0f;
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (bar) bar->fillAmount = progress;
    // The format decides the decimals: "{0} %" shows 12.34 %, "{0:F0} %" 12 %.
    if (text) text->SetText(engine::Format(format, progress * 100.0f));
}

void ProgressBar::SetProgress(int current, int count) {
    // A total of 0 or less leaves bar and label as they were and avoids dividing by zero.
    if (count <= 0) return;
    if (bar)
        bar->fillAmount = std::clamp(static_cast<float>(current) / static_cast<float>(count), 0.0f, 1.0f);
    // Only the fill is clamped: 5 of 4 fills the bar, while the label still gets 5 and 4.
    if (text) text->SetText(engine::Format(format, current, count));
}

}  // namespace Vendrel::UI
