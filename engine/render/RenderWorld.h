// RenderWorld: the enabled cameras, lights and drawables of one world, kept as plain lists so
// that the renderer never searches the scene. Components add themselves in OnEnable and leave
// in OnDisable; headless runs keep the lists too (a push and an erase per enable), and nothing
// draws them.
// Depends on: core (World, WorldModule).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/WorldModule.h"

namespace engine {

class Renderer;
class Camera;
class DirectionalLight;
class ParticleSystem;
class BlobShadow;
class BillboardBar;

class RenderWorld : public WorldModule {
public:
    explicit RenderWorld(World& world) : WorldModule(world) {}

    static RenderWorld& Current();

    // Enable order is kept: the first camera and the first light win ties.
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<BlobShadow*> shadows;
    std::vector<BillboardBar*> bars;

    // Whether particle systems move their particles. Particles are only ever drawn (nothing of a
    // game reads them), so a run that draws nothing, such as a headless run without a
    // screenshot, turns this off and the effects cost nothing there.
    bool simulateParticles = true;

    // The one way a component enters and leaves its list: Join in OnEnable, Leave in OnDisable.
    // `joined` remembers the world joined, so that joining again needs no search of the list,
    // and leaving still finds it (leaving twice, or without having joined, does nothing).
    template <class T>
    static void Join(RenderWorld*& joined, std::vector<T*> RenderWorld::*list, T* item) {
        RenderWorld& world = Current();
        if (joined == &world) return;  // in the list already
        if (joined) Remove(joined->*list, item);
        joined = &world;
        (world.*list).push_back(item);
    }
    template <class T>
    static void Leave(RenderWorld*& joined, std::vector<T*> RenderWorld::*list, T* item) {
        if (joined) Remove(joined->*list, item);
        joined = nullptr;
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace engine
