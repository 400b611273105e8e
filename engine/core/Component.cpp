// Component: enabling, routines and descriptions.
#include "engine/core/Component.h"

#include <map>
#include <typeindex>

#include "engine/core/LinePool.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Gives components their pooled memory, forwards name, tag and transform questions to the owning
// scene object, and passes enabling and routines to the current world. The owner pointer starts
// out null, so the calls that go through it, Describe included, need the component to be attached
// first. Content type names sit in a separate table keyed by C++ type.
LinePool& Pool() {
    // Never freed: components may outlive static destruction order.
    static LinePool* pool = new LinePool();
    return *pool;
}
}  // namespace

Component::~Component() = default;

void* Component::operator new(size_t size) {
    return Pool().Allocate(size);
}

// The virtual destructor makes the size that of the most derived class, even when deleting through
// a base pointer, so it matches the size operator new was given.
void Component::operator delete(void* component, size_t size) noexcept {
    Pool().Free(component, size);
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}
const std::string& Component::Name() const {
    return object_->Name();
}
const std::string& Component::Tag() const {
    return object_->Tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return object_->CompareTag(tag);
}
bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* world = World::Current();
    // Without a world, or while a construction is under way, only the flag changes and the world
    // is not told from here.
    if (!world || world->constructionDepth_ > 0) return;
    if (enabled)
        world->EnableComponent(*this);
    else
        world->DisableComponent(*this, false);  // routines go on while only the component is off
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = RunningWorld("StartRoutine");
    if (!world) return {};  // the routine never runs
    return world->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (World* world = World::Current()) world->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (routineCount_ == 0) return;
    if (World* world = World::Current()) world->Routines().StopAll(*this);
}

namespace {
// Filled while types register at start-up, read afterwards (also from the loader's thread).
std::map<std::type_index, std::string>& RegisteredNames() {
    static std::map<std::type_index, std::string> names;
    return names;
}
}  // namespace

void Component::SetRegisteredTypeName(const std::type_info& type, std::string name) {
    RegisteredNames()[std::type_index(type)] = std::move(name);
}

std::string Component::TypeName() const {
    // Looks up the object's actual class, so an unregistered subclass of a registered one falls
    // back to its C++ name, not its parent's.
    auto it = RegisteredNames().find(std::type_index(typeid(*this)));
    return it != RegisteredNames().end() ? it->second : TypeNameOf(typeid(*this));
}

std::string Component::Describe() const {
    return object_->Path() + " (" + TypeName() + ")";
}

}  // namespace engine
