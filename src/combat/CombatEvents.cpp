// CombatEvents: the event lists.
#include "combat/CombatEvents.h"

// Gives the static event lists their storage; they are shared by the whole program and live across
// scenes, so listeners unsubscribe for themselves.
engine::Event<ElementSettings::Element> CombatEvents::OnSpellCast;
engine::Event<> CombatEvents::OnProjectileLaunched;
engine::Event<> CombatEvents::OnProjectileBurst;
engine::Event<> CombatEvents::OnSpikesRose;
engine::Event<const CastTarget&, bool> CombatEvents::OnTargetHit;
engine::Event<> CombatEvents::OnEnemyDied;
engine::Event<> CombatEvents::OnWallFell;
engine::Event<> CombatEvents::OnTitanCharged;
engine::Event<> CombatEvents::OnTitanThrew;
