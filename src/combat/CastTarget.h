// CastTarget: what the character's targeting and casting see of a target. Single enemies, enemy
// groups and walls implement it beside engine::Component (finds and Get<CastTarget>() reach it),
// so that the player's side needs to know nothing of how each target fights.
//
// The counter rule reads the target's shape and kind: a single enemy is judged by its own kind,
// a group by the kind of its first member, a wall not at all.
#pragma once

namespace engine {
class SceneObject;
}

class CastTarget {
public:
    enum class Shape { enemy, group, wall };
    // The kinds of enemy that the counter rule tells apart; nothing counters `other`.
    enum class Kind { other, fireEnemy, iceEnemy, earthEnemy, fireShooter, iceShooter };

    virtual ~CastTarget();

    virtual Shape TargetShape() const = 0;
    // A single enemy's own kind; a group's first member's; `other` for a wall.
    virtual Kind CounterKind() const = 0;
    // Whether targeting may choose it now: a living enemy, a standing wall; never a group (its
    // members are the targets).
    virtual bool CanBeTargeted() const = 0;
    // Shows or hides the target marker.
    virtual void ChosenSet(bool status) = 0;
    // A shooter that charges one huge projectile: the earth spikes rise further out before it.
    virtual bool IsTitan() const { return false; }
    // The scene object the target stands for.
    virtual engine::SceneObject& TargetObject() const = 0;
};
