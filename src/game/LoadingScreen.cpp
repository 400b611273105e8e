// LoadingScreen: the dots follow the game clock.
#include "game/LoadingScreen.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

// Animates the dots after the loading text. Each Update derives the number of dots from the clock
// alone, so no progress is stored between frames.
void LoadingScreen::RegisterType(engine::TypeRegistry& r) {
    r.Component<LoadingScreen>("LoadingScreen")
        .Field("loadingTMP", &LoadingScreen::loadingTMP)
        .Field("loadingText", &LoadingScreen::loadingText)
        .Field("dotsSpeed", &LoadingScreen::dotsSpeed)
        .Validate([](const LoadingScreen& c, engine::FieldErrors& e) {
            // The first test is written as a negation so that NaN fails too.
            if (!(c.dotsSpeed >= 0.0f) || !std::isfinite(c.dotsSpeed))
                e.Add("dotsSpeed", "must be 0 or more");
        });
}

int LoadingScreen::DotsAt(double gameSeconds, float dotsSpeed) {
    // At 2.5 seconds and speed 3, the product 7.5 leaves 3.5, which gives 3 dots; at a product of
    // 8 the count is back to 0.
    const double steps = std::fmod(gameSeconds * static_cast<double>(dotsSpeed), 4.0);
    if (!(steps >= 0.0)) return 0;  // a negative clock or speed set from code
    return static_cast<int>(std::floor(steps));
}

void LoadingScreen::Update() {
    engine::Text* label = loadingTMP.Get();
    if (!label) return;
    shown_.assign(loadingText);
    shown_.append(static_cast<size_t>(DotsAt(engine::Time::Seconds(), dotsSpeed)), '.');
    if (label->GetText() != shown_) label->SetText(shown_);
}
