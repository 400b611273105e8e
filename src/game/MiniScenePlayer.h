// MiniScenePlayer: plays a mini-scene from content: shows the helper's object, glides the main
// camera onto each listed anchor in turn (`glideTime` seconds each, then `hold` seconds there),
// hides the helper again and, with `returnCamera`, puts the camera back under its former parent
// where it stood. Play can be bound to a button; a second Play while one runs is ignored. The
// player must sit on an object that stays shown (the helper hides itself).
//   { "type": "MiniScenePlayer", "helper": "Camera Tour", "shots": [0, 1], "glideTime": 1.5, "hold": 1 }
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class MiniSceneHelper;

class MiniScenePlayer : public engine::Component {
public:
    void Play();
    bool IsPlaying() const { return playing_.IsRunning(); }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine PlayCo();

    engine::Ref<MiniSceneHelper> helper;
    std::vector<int> shots;
    float glideTime = 1.0f;
    float hold = 1.0f;
    bool returnCamera = true;
    engine::RoutineHandle playing_;
};
