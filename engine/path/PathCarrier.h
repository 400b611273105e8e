// PathCarrier: walks its object along a LevelPath's path at `speed` units per second
// (scaled time), turning it with the path unless `alignRotation` is off. When the path is
// replaced or edited it re-anchors at the closest point of the new path, so the object does not
// jump. Without a path it stays where it is.
//   { "type": "PathCarrier", "levelPath": "Track", "speed": 5, "endOfPathInstruction": "Stop" }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/EndOfPathMode.h"

namespace engine {

class LevelPath;
class TypeRegistry;

class PathCarrier : public Component {
public:
    Ref<LevelPath> levelPath;
    float speed = 5.0f;
    EndOfPathMode endOfPathInstruction = EndOfPathMode::Loop;
    float distanceTravelled = 0.0f;
    bool alignRotation = true;

    void Update() override;
    void OnRemove() override;

    static void RegisterType(TypeRegistry& registry);

private:
    void Follow();
    void OnPathChanged();

    Ref<LevelPath> listeningTo_;  // whose OnPathUpdated this follower is subscribed to
};

}  // namespace engine
