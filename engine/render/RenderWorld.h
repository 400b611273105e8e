// RenderWorld: the enabled cameras, lights and drawables of one world, kept as plain lists so
// that the renderer never searches the scene. Components add themselves in OnActivate and leave
// in OnDeactivate; headless runs keep the lists too (a push and a hole per enable, see RenderList),
// and nothing draws them.
#pragma once

#include <cstdint>

#include "engine/core/WorldModule.h"
#include "engine/render/RenderList.h"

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
    RenderList<Renderer> renderers;
    RenderList<Camera> cameras;
    RenderList<DirectionalLight> lights;
    RenderList<ParticleSystem> particleSystems;
    RenderList<BlobShadow> shadows;
    RenderList<BillboardBar> bars;

    // Whether particle systems move their particles. Particles are only ever drawn (nothing of a
    // game reads them), so a run that draws nothing, such as a headless run without a
    // screenshot, turns this off and the effects cost nothing there.
    bool simulateParticles = true;

    // The one way a component enters and leaves its list: Join in OnActivate, Leave in OnDeactivate.
    // `joined` remembers the world joined and `index` the place in its list, so that joining
    // again needs no search of the list and leaving none either (leaving twice, or without
    // having joined, does nothing).
    template <class T>
    static void Join(RenderWorld*& joined, uint32_t& index, RenderList<T> RenderWorld::*list, T* item) {
        RenderWorld& world = Current();
        if (joined == &world) return;  // in the list already
        if (joined) (joined->*list).Remove(item, index);
        joined = &world;
        (world.*list).Add(item, index);
    }
    template <class T>
    static void Leave(RenderWorld*& joined, uint32_t index, RenderList<T> RenderWorld::*list, T* item) {
        if (joined) (joined->*list).Remove(item, index);
        joined = nullptr;
    }
};

}  // namespace engine
