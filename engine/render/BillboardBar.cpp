// BillboardBar: the filled share, registration in the world's bar list and in content.
#include "engine/render/BillboardBar.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Computes how full a bar is and keeps the component in the world's bar list while active. A range
// with no positive span cannot be divided by, so it counts as full once value reaches maxValue and
// empty below that; otherwise 30 between 20 and 60 gives 10 / 40 = 0.25.
float BillboardBar::Fraction() const {
    const float span = maxValue - minValue;
    if (span <= 0.0f) return value >= maxValue ? 1.0f : 0.0f;
    return std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void BillboardBar::OnActivate() {
    RenderWorld::Join(registeredIn_, listIndex_, &RenderWorld::bars, this);
}

void BillboardBar::OnDeactivate() {
    RenderWorld::Leave(registeredIn_, listIndex_, &RenderWorld::bars, this);
}

void BillboardBar::RegisterType(TypeRegistry& r) {
    r.Component<BillboardBar>("BillboardBar")
        .Field("value", &BillboardBar::value)
        .Field("minValue", &BillboardBar::minValue)
        .Field("maxValue", &BillboardBar::maxValue)
        .Field("size", &BillboardBar::size)
        .Field("fillColor", &BillboardBar::fillColor)
        .Field("backColor", &BillboardBar::backColor)
        .Validate([](const BillboardBar& b, FieldErrors& e) {
            // Content with an empty range is reported here; Fraction still handles one set from
            // code.
            if (b.maxValue <= b.minValue) e.Add("maxValue", "must be more than minValue");
            if (b.size.x <= 0 || b.size.y <= 0) e.Add("size", "must be more than 0 both ways");
        });
}

}  // namespace engine
