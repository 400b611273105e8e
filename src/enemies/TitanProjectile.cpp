// TitanProjectile: aim, flight and the contact with the player.
#include "enemies/TitanProjectile.h"

#include "combat/CombatEvents.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/GameC.h"
#include "player/PlayerController.h"

// Takes a titan's projectile from its aim in Start, through its flight in Update while move is
// set, to its end at the first touch of an object tagged "Player". A subclass supplies both the
// aim and the local flight direction, and the two must agree, because Update moves the object
// along its own axes.
void TitanProjectile::Start() {
    CombatEvents::OnTitanCharged.Raise();
    if (auto* player = engine::FindFirst<PlayerController>()) Aim(player->GetTransform().Position());
}

void TitanProjectile::SetMove(bool status) {
    // Raised on the change from still to moving, so repeating SetMove(true) in flight does not
    // announce a second throw.
    if (status && !move) CombatEvents::OnTitanThrew.Raise();
    move = status;
    // Thrown: it no longer belongs to its titan.
    if (status && GetTransform().Parent()) GetTransform().SetParent(nullptr, true);
}

void TitanProjectile::Update() {
    if (!move) return;
    // Scaled by the frame time: a frame of 0.02 s moves it 0.8 units.
    GetTransform().Translate(FlightDirection() * (kSpeed * engine::Time::DeltaTime()), engine::Space::Self);
}

void TitanProjectile::OnOverlapBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}
void TitanProjectile::OnContactBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}

void TitanProjectile::Contact(engine::SceneObject& other) {
    if (done_ || !other.CompareTag("Player")) return;
    // Overlap and contact both lead here, and the flag keeps a second touch from exploding it or
    // ending the level again.
    done_ = true;
    if (vfxExplosion) {
        const engine::Transform& t = GetTransform();
        engine::Instantiate(*vfxExplosion, t.Position(), t.Rotation()).SetActive(true);
    }
    if (GameC::Instance) GameC::Instance->LevelEnd(false);
    engine::Destroy(&GetSceneObject());
}
