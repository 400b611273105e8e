// BillboardBar: a bar in the world that always faces the camera and shows a value between a
// minimum and a maximum: the health bars over enemies and walls, until the interface canvas
// draws them as sliders. Centred on its object's position; size in world units.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"

namespace engine {

class TypeRegistry;
class RenderWorld;

class BillboardBar : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    // The filled share, clamped to [0, 1].
    float Fraction() const;

    void OnActivate() override;
    void OnDeactivate() override;

    float value = 100.0f;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    Vec2 size{1.2f, 0.16f};
    Color fillColor{0.95f, 0.25f, 0.25f, 1.0f};
    Color backColor{0.12f, 0.10f, 0.14f, 0.85f};

private:
    RenderWorld* registeredIn_ = nullptr;
    uint32_t listIndex_ = 0;  // in its list of registeredIn_
};

}  // namespace engine
