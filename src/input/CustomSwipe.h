// CustomSwipe: classifies each press and release of the primary pointer as swipes. The
// difference is press minus release, so a release far to the right of the press is reported as
// Left (fire) and one far to the left as Right (ice); any rise is Up (earth). Horizontal and
// vertical are tested independently, so one release can give two swipes.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Space.h"

namespace engine {
class TypeRegistry;
}

class CustomSwipe : public engine::Component {
public:
    void Update() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Vec3 touchPosition{0.0f};
    // Fixed thresholds, in pixels: more than this sideways for Left or Right, more than this up for Up.
    float swipeResistanceX = 150.0f;
    float swipeResistanceY = 0.0f;
};
