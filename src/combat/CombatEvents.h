// CombatEvents: the news of a fight that has no singleton of its own to carry it: what is cast,
// flies, bursts, hits and falls. Whoever makes it happen raises it, at that moment; listeners
// (the sounds) subscribe at their first frame and unsubscribe when they are removed.
#pragma once

#include "combat/ElementSettings.h"
#include "engine/core/Event.h"

class CastTarget;

class CombatEvents {
public:
    // The character cast an element: once per cast that happens (a swipe the cooldown or the
    // casting permission ignores casts nothing).
    static engine::Event<ElementSettings::Element> OnSpellCast;
    // A projectile, the character's or a shooter's, began to fly.
    static engine::Event<> OnProjectileLaunched;
    // A projectile burst, on a contact or at the end of its flight.
    static engine::Event<> OnProjectileBurst;
    // The earth spikes rose out of the ground.
    static engine::Event<> OnSpikesRose;
    // A target took the damage of a hit; `perfectKill` when the element countered it.
    static engine::Event<const CastTarget&, bool> OnTargetHit;
    // A single enemy died (a group's members each die).
    static engine::Event<> OnEnemyDied;
    // A wall's health ran out and it falls.
    static engine::Event<> OnWallFell;
    // A titan began to charge its huge projectile, and threw it.
    static engine::Event<> OnTitanCharged;
    static engine::Event<> OnTitanThrew;
};
