// StarsUI: star and background sprites by index.
#include "ui/StarsUI.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"

namespace Vendrel::UI {

// Turns a count into sprites: an image whose index is below the count gets the star, the others
// the background. Interface bindings reach it as "SetCount" through the float version, which hands
// on a whole number.
void StarsUI::RegisterType(engine::TypeRegistry& r) {
    r.Component<StarsUI>("StarsUI")
        .Field("stars", &StarsUI::stars)
        .Field("starIcon", &StarsUI::starIcon)
        .Field("starBackgroundIcon", &StarsUI::starBackgroundIcon);
    engine::UiMethods::Register<StarsUI>("SetCount", &StarsUI::SetCountFrom);
}

void StarsUI::SetCount(int count) {
    for (size_t i = 0; i < stars.size(); ++i) {
        // Compared as signed, so a negative count shows no stars.
        if (stars[i]) stars[i]->sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
    }
}

void StarsUI::SetCountFrom(float count) {
    // The clamp keeps the rounded value inside int; 2.5 becomes 3, and NaN or infinity becomes 0.
    SetCount(std::isfinite(count) ? static_cast<int>(std::lround(std::fmax(std::fmin(count, 1e6f), -1e6f)))
                                  : 0);
}

}  // namespace Vendrel::UI
