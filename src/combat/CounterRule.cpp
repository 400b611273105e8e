// CounterRule: the two counter tables and the element tags.
#include "combat/CounterRule.h"

#include "engine/core/SceneObject.h"

using Kind = CastTarget::Kind;
using Element = CounterRule::Element;

// Decides the countering element from shape and kind; the other overload feeds it from a target,
// and IsPerfectKill compares its answer with the element of a hit. TagOf and ElementOf translate
// between elements and object tags. Shape matters as much as kind: an earth enemy on its own is
// countered by earth, but as the first member of a group by ice.
std::optional<Element> CounterRule::CounterOf(CastTarget::Shape shape, Kind kind) {
    switch (shape) {
        case CastTarget::Shape::enemy:
            switch (kind) {
                case Kind::iceEnemy:
                case Kind::iceShooter:
                    return Element::fire;
                case Kind::fireEnemy:
                case Kind::fireShooter:
                    return Element::ice;
                case Kind::earthEnemy:
                    return Element::earth;
                case Kind::other:
                    return std::nullopt;
            }
            // Reached only by a value outside Kind, since the inner switch names each one.
            return std::nullopt;
        case CastTarget::Shape::group:
            // A group's cycle: fire beats ice, ice beats earth, earth beats fire.
            switch (kind) {
                case Kind::iceEnemy:
                    return Element::fire;
                case Kind::earthEnemy:
                    return Element::ice;
                case Kind::fireEnemy:
                    return Element::earth;
                // Shooters end here along with `other`: a fire shooter alone is countered by ice,
                // a group led by one by nothing.
                default:
                    return std::nullopt;
            }
        case CastTarget::Shape::wall:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Element> CounterRule::CounterOf(const CastTarget& target) {
    return CounterOf(target.TargetShape(), target.CounterKind());
}

bool CounterRule::IsPerfectKill(const CastTarget& target, Element element) {
    const std::optional<Element> counter = CounterOf(target);
    // An empty counter gives false before it is dereferenced, so a wall never yields a perfect
    // kill.
    return counter && *counter == element;
}

std::optional<Element> CounterRule::ElementOf(const engine::SceneObject& hit) {
    for (Element e : {Element::fire, Element::ice, Element::earth}) {
        // Compares with TagOf instead of strings of its own, so both directions share one
        // spelling.
        if (hit.Tag() == TagOf(e)) return e;
    }
    return std::nullopt;
}

const char* CounterRule::TagOf(Element element) {
    switch (element) {
        case Element::fire:
            return "Fire";
        case Element::ice:
            return "Ice";
        case Element::earth:
            return "Earth";
    }
    return "";
}
