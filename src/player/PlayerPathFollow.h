// PlayerPathFollow: carries the character along the level path. It keeps the distance travelled,
// moves the character to the path's point there every frame while its move flag is set, and takes
// the heading from an optional second path (the distance measured on the main path). The flag is
// set on the first touch and then by the player controller; the speed is the movement
// controller's. When a path is edited the distance re-anchors at the point closest to the
// character, so it does not jump along the path.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/EndOfPathMode.h"

namespace engine {
class LevelPath;
class TypeRegistry;
}  // namespace engine

class PlayerPathFollow : public engine::Component {
public:
    // Distance per second along the path; driven by MovementController.
    float speed = 5.0f;
    float distanceTravelled = 0.0f;

    void SetMoveAbility(bool status) { move = status; }
    bool GetMoveAbility() const { return move; }

    void Start() override;
    void Update() override;
    void OnRemove() override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void StartGame();
    void OnPathChanged();
    // Keeps only the heading of the character's rotation.
    void FlattenRotation();

    engine::Ref<engine::LevelPath> pathObject;
    engine::Ref<engine::LevelPath> pathObjectRotation;
    engine::EndOfPathMode endOfPathInstruction = engine::EndOfPathMode::Loop;
    bool move = false;

    bool waitingForTouch_ = false;
    engine::Ref<engine::LevelPath> listeningMain_;
    engine::Ref<engine::LevelPath> listeningRotation_;
};
