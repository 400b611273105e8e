// ProjectileController: fuse, flight and the contact rules of both sides.
#include "combat/ProjectileController.h"

#include "combat/CombatEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"

// Takes a projectile through waiting, flight and explosion. Start launches DestroyCo, which sets
// `move` after the wait and calls Explode when the flight time is up, while Update moves the
// object only once `move` is set. A contact can lead to Explode earlier, even during the wait, and
// exploded_ lets only the first of them count.
void ProjectileController::RegisterType(engine::TypeRegistry& r) {
    r.Component<ProjectileController>("ProjectileController")
        .Field("settings", &ProjectileController::settings)
        .Field("move", &ProjectileController::move)
        .Field("vfxExplosion", &ProjectileController::vfxExplosion)
        .Validate([](const ProjectileController& p, engine::FieldErrors& e) {
            if (!p.settings) e.Add("settings", "a projectile needs its ElementSettings asset to fly");
        });
}

void ProjectileController::Start() {
    StartRoutine(DestroyCo());
}

engine::Routine ProjectileController::DestroyCo() {
    co_await engine::WaitSeconds(kWaitSeconds);
    // Content can set `move` too; such a projectile flies from the start, but its launch is still
    // announced here.
    move = true;
    CombatEvents::OnProjectileLaunched.Raise();
    // At speed 30 an undisturbed flight covers about 120 units.
    co_await engine::WaitSeconds(kFlightSeconds);
    Explode();
}

void ProjectileController::Update() {
    if (!move || !settings) return;
    GetTransform().Translate(engine::kForward * (settings->speed * engine::Time::DeltaTime()),
                             engine::Space::Self);
}

void ProjectileController::Explode() {
    if (exploded_) return;
    // Set before the event and the spawn, so that a call arriving during either returns at once.
    exploded_ = true;
    CombatEvents::OnProjectileBurst.Raise();
    if (vfxExplosion) {
        const engine::Transform& t = GetTransform();
        engine::SceneObject& fx = engine::Instantiate(*vfxExplosion, t.Position(), t.Rotation());
        // Switches the explosion on whatever active state its template has.
        fx.SetActive(true);
    }
    engine::Destroy(&GetSceneObject());
}

void ProjectileController::OnOverlapBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}
void ProjectileController::OnContactBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}

void ProjectileController::Contact(engine::SceneObject& other) {
    if (exploded_) return;
    if (CompareTag("Enemy Projectile")) {
        // Only the player and the player's fire and ice stop an enemy's projectile.
        if (other.CompareTag("Player") || other.CompareTag("Ice") || other.CompareTag("Fire")) Explode();
        // Anything else, an object tagged "Earth" included, leaves an enemy's projectile flying.
        return;
    }
    // The player's own projectiles start next to the player.
    if (other.CompareTag("Player")) return;
    engine::Log::Info(other.Name());
    Explode();
}
