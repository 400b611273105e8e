// ProjectileController: a projectile that waits half a second where it was made, then flies
// straight along its own forward axis at its settings' speed, and explodes on its fuse (4 s of
// flight) or on a contact. Its own tag tells its side: "Enemy Projectile" for the shooters'
// projectiles, the element's tag ("Fire", "Ice") for the player's. Damage is the target's
// business: it reads this object's tag.
#pragma once

#include <memory>

#include "combat/ElementSettings.h"
#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/data/ObjectTemplate.h"

namespace engine {
class TypeRegistry;
class Collider;
}  // namespace engine

class ProjectileController : public engine::Component {
public:
    static constexpr float kWaitSeconds = 0.5f;
    static constexpr float kFlightSeconds = 4.0f;

    void Start() override;
    void Update() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    // Spawns the explosion (if any) where the projectile is and removes the projectile; once.
    void Explode();
    bool IsMoving() const { return move; }
    const std::shared_ptr<const engine::ObjectTemplate>& ExplosionTemplate() const { return vfxExplosion; }
    const engine::AssetRef<ElementSettings>& Settings() const { return settings; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine DestroyCo();
    void Contact(engine::SceneObject& other);

    engine::AssetRef<ElementSettings> settings;
    bool move = false;
    std::shared_ptr<const engine::ObjectTemplate> vfxExplosion;
    bool exploded_ = false;
};
