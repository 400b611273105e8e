// WorldFunctions: the free engine calls on the current world, and what they do without one.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::string NoWorld(const char* call) {
    return std::string(call) + ": no world is running: create an engine::World first";
}

// For calls that must hand back an object: there is nothing to hand back, so stop here with the
// reason instead of failing later at a null world.
World& RequireWorld(const char* call) {
    World* world = World::Current();
    if (!world) {
        std::fprintf(stderr, "%s\n", NoWorld(call).c_str());
        std::abort();
    }
    return *world;
}
}  // namespace

World* RunningWorld(const char* call) {
    World* world = World::Current();
    if (!world) Log::Error(NoWorld(call) + "; the call does nothing");
    return world;
}

SceneObject& CreateObject(std::string name, Transform* parent) {
    return RequireWorld("CreateObject").CreateObject(std::move(name), parent);
}
SceneObject& Instantiate(const ObjectBlueprint& blueprint, Transform* parent) {
    return RequireWorld("Instantiate").Instantiate(blueprint, parent);
}
void Destroy(SceneObject* object, double delay) {
    if (World* w = RunningWorld("Destroy")) w->Destroy(object, delay);
}
void Destroy(Component* component, double delay) {
    if (World* w = RunningWorld("Destroy")) w->Destroy(component, delay);
}
void KeepAcrossLoads(SceneObject& object) {
    if (World* w = RunningWorld("KeepAcrossLoads")) w->KeepAcrossLoads(object);
}
SceneObject* FindWithTag(const std::string& tag) {
    World* w = RunningWorld("FindWithTag");
    return w ? w->FindWithTag(tag) : nullptr;
}

}  // namespace engine
