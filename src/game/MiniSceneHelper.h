// MiniSceneHelper: short scripted camera moves. It holds camera anchor points; SetCamera makes
// the main camera a child of one of them (keeping its place in the world) and glides it onto the
// anchor in `time` seconds of game time (at once for 0), then calls the callback. The object
// hides itself at its first frame; StartScene and StopScene show and hide it (a glide runs only
// while it is shown). The camera stays under the last anchor until something re-parents it.
//   { "type": "MiniSceneHelper", "CameraPositions": ["Shot 1", "Shot 2"] }
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class MiniSceneHelper : public engine::Component {
public:
    void Start() override;

    void StartScene();
    void StopScene();
    // False (with a warning, nothing changed) for an anchor outside the list, or without a camera.
    bool SetCamera(int position, float time, std::function<void()> callback = {});

    int AnchorCount() const { return static_cast<int>(CameraPositions.size()); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine Glide(engine::Ref<engine::SceneObject> camera, float time,
                          std::function<void()> callback);

    std::vector<engine::Ref<engine::SceneObject>> CameraPositions;
    engine::RoutineHandle glide_;
};
