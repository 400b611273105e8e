// Spliter: a heading object of a scene's hierarchy (its colours, text alignment and width are for
// tools that list the scene). It keeps no children: every frame whatever was put under it is
// detached and becomes a root object of its scene.
//   { "type": "Spliter", "textColor": [1, 0.8, 0.2], "textAlignment": "MiddleLeft" }
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class TypeRegistry;
}

class Spliter : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;

    const engine::Color& TextColor() const { return textColor; }
    const engine::Color& BackgroundColor() const { return backgroundColor; }
    engine::TextAnchor TextAlignment() const { return textAlignment; }
    bool Extend() const { return extend; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void DetachChildren();

    engine::Color textColor = engine::Color::White();
    engine::Color backgroundColor = engine::Color::Black();
    engine::TextAnchor textAlignment = engine::TextAnchor::MiddleCenter;
    bool extend = false;
};
