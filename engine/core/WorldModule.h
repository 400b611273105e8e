// WorldModule: a subsystem that keeps per-world state and runs in a phase of the frame
// (input, physics, tweens, end of frame, render). Modules are made on first use with
// World::GetModule<T>() and torn down with their world, after its objects.
#pragma once

namespace engine {

class World;

class WorldModule {
public:
    explicit WorldModule(World& world) : world_(world) {}
    virtual ~WorldModule() = default;
    WorldModule(const WorldModule&) = delete;
    WorldModule& operator=(const WorldModule&) = delete;

    virtual void OnInput() {}
    virtual void OnPhysics(double /*scaledDelta*/) {}
    virtual void OnTweens() {}
    virtual void OnEndOfFrame() {}
    virtual void OnRender() {}
    // Called before the world removes its objects at teardown.
    virtual void OnWorldTeardown() {}

protected:
    World& world_;
};

}  // namespace engine
