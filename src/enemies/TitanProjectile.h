// TitanProjectile: what the titans' huge projectiles share. At its first frame (when its titan
// activates it) it aims at where the player stands; once thrown (SetMove) it flies straight at
// 40 units a second; touching the player explodes it and loses the level. It leaves its titan
// when thrown, so that it flies on after the titan has gone.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/math/Space.h"

namespace engine {
class TypeRegistry;
class Collider;
}  // namespace engine

class TitanProjectile : public engine::Component {
public:
    static constexpr float kSpeed = 40.0f;

    void Start() override;
    void Update() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    void SetMove(bool status);
    bool IsMoving() const { return move; }

protected:
    // Turns toward the player at the first frame.
    virtual void Aim(const engine::Vec3& playerPosition) = 0;
    // The local direction it flies along.
    virtual engine::Vec3 FlightDirection() const = 0;

    bool move = false;
    std::shared_ptr<const engine::ObjectTemplate> vfxExplosion;

private:
    void Contact(engine::SceneObject& other);
    bool done_ = false;
};
