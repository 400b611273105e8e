// PathFollower: walks its object along a PathCreator's path at `speed` units per second
// (scaled time), turning it with the path unless `alignRotation` is off. When the path is
// replaced or edited it re-anchors at the closest point of the new path, so the object does not
// jump. Without a path it stays where it is.
//   { "type": "PathFollower", "pathCreator": "Track", "speed": 5, "endOfPathInstruction": "Stop" }
// Depends on: core (Component, Ref, Time), PathCreator.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/EndOfPathInstruction.h"

namespace engine {

class PathCreator;
class TypeRegistry;

class PathFollower : public Component {
public:
    Ref<PathCreator> pathCreator;
    float speed = 5.0f;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float distanceTravelled = 0.0f;
    bool alignRotation = true;

    void Update() override;
    void OnDestroy() override;

    static void RegisterType(TypeRegistry& registry);

private:
    void Follow();
    void OnPathChanged();

    Ref<PathCreator> listeningTo_;  // whose OnPathUpdated this follower is subscribed to
};

}  // namespace engine
