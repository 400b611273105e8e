// CounterRule: every shape, kind and element against the two counter tables, walls countered by
// nothing, and the element read from the tag of what hit.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "combat/CounterRule.h"
#include "engine/core/World.h"
#include "support/TestSupport.h"

namespace {

using Element = CounterRule::Element;
using Kind = CastTarget::Kind;
using Shape = CastTarget::Shape;

// The loops cover 3 shapes x 6 kinds x 3 elements, 54 combinations, of which the 8 listed must
// match and the other 46 must not. A group has its own table: a single earth enemy falls to earth,
// a group of them to ice.
TEST(CounterRule, FollowsTheTablesOfSingleEnemiesAndOfGroups) {
    // Every pair that is a perfect kill; all others are not.
    const std::set<std::tuple<Shape, Kind, Element>> perfect = {
        {Shape::enemy, Kind::iceEnemy, Element::fire},    {Shape::enemy, Kind::iceShooter, Element::fire},
        {Shape::enemy, Kind::fireEnemy, Element::ice},    {Shape::enemy, Kind::fireShooter, Element::ice},
        {Shape::enemy, Kind::earthEnemy, Element::earth}, {Shape::group, Kind::iceEnemy, Element::fire},
        {Shape::group, Kind::earthEnemy, Element::ice},   {Shape::group, Kind::fireEnemy, Element::earth},
    };
    // The set has no entry for walls, so each wall combination is expected not to match.
    for (Shape shape : {Shape::enemy, Shape::group, Shape::wall}) {
        for (Kind kind : {Kind::other, Kind::fireEnemy, Kind::iceEnemy, Kind::earthEnemy, Kind::fireShooter,
                          Kind::iceShooter}) {
            const std::optional<Element> counter = CounterRule::CounterOf(shape, kind);
            for (Element element : {Element::fire, Element::ice, Element::earth}) {
                const bool expected = perfect.count({shape, kind, element}) > 0;
                // An empty optional equals no element, so kinds without a counter need no separate
                // branch.
                EXPECT_EQ(counter == element, expected)
                    << "shape " << static_cast<int>(shape) << ", kind " << static_cast<int>(kind)
                    << ", element " << static_cast<int>(element);
            }
        }
    }
}

// A world is needed because the test creates tagged objects; the table test above needs none.
class CounterTags : public testing_support::WorldTest {};

TEST_F(CounterTags, TheElementOfAHitIsTheTagOfWhatHit) {
    struct Case {
        const char* tag;
        std::optional<Element> element;
    };
    // The lowercase "fire" shows that the match is case-sensitive, and the other tags without an
    // element must give nullopt, not a default element.
    const Case cases[] = {{"Fire", Element::fire},
                          {"Ice", Element::ice},
                          {"Earth", Element::earth},
                          {"Player", std::nullopt},
                          {"Enemy Projectile", std::nullopt},
                          {"fire", std::nullopt}};
    for (const Case& c : cases) {
        engine::SceneObject& o = engine::CreateObject("Hit");
        o.SetTag(c.tag);
        EXPECT_EQ(CounterRule::ElementOf(o), c.element) << c.tag;
        if (c.element) {
            // Checks the way back from element to tag, which exists only where there is an
            // element. STREQ compares the text, as comparing the pointers could fail for equal
            // strings.
            EXPECT_STREQ(CounterRule::TagOf(*c.element), c.tag);
        }
    }
}

}  // namespace
