// CounterRule: which element counters which target, the one place that decides it. A hit of
// the countering element is a perfect kill. Single enemies and groups use different pairs:
//
//   hit     single enemy countered when it is     group countered when its first member is
//   fire    an ice enemy or an ice shooter        an ice enemy
//   ice     a fire enemy or a fire shooter        an earth enemy
//   earth   an earth enemy (titans too)           a fire enemy
//
// Walls are countered by nothing. The element of a hit comes only from the tag of what touched
// the target: "Fire", "Ice" or "Earth".
#pragma once

#include <optional>

#include "combat/CastTarget.h"
#include "combat/ElementSettings.h"

namespace engine {
class SceneObject;
}

class CounterRule {
public:
    using Element = ElementSettings::Element;

    // Whether a hit of `element` on `target` is a perfect kill.
    static bool IsPerfectKill(const CastTarget& target, Element element);
    // The element that makes a perfect kill on a target of this shape and kind, if any.
    static std::optional<Element> CounterOf(CastTarget::Shape shape, CastTarget::Kind kind);
    static std::optional<Element> CounterOf(const CastTarget& target);

    // The element a cast carries, read from the tag of the object that hit; none for other tags.
    static std::optional<Element> ElementOf(const engine::SceneObject& hit);
    // The tag of the objects that carry `element`.
    static const char* TagOf(Element element);
};
