// Component: the base class of every behaviour on a scene object.
//
// Lifecycle contract (each promise has a test in tests/engine/core):
// 1. An object created active (scene load or Instantiate) runs OnCreate then OnActivate of each of its
//    components at once, depth-first in content order, before the creating call returns (for a
//    scene load: when the load completes). An object created inactive gets OnCreate when it is
//    first activated. A component added to an active object outside a build gets OnCreate and
//    OnActivate inside AddComponent.
// 2. Start runs once, in the first start phase after the component was created and enabled: the
//    same frame's when that happened during input handling, otherwise the next frame's. Never
//    inside the creating call.
// 3. Update runs every frame for started, enabled components of active objects.
// 4. Deactivating the object (or an ancestor): OnDeactivate, every routine of the component ends, no
//    updates, finds skip it. Re-activating: OnActivate (OnCreate first if it never ran), Start if it
//    never ran.
// 5. Disabling only the component: OnDeactivate, no updates; its routines go on.
// 6. Destroy(component[, delay]): present until the end of the frame (or the delay, in scaled
//    seconds); then OnDeactivate and OnRemove, its routines end, memory is freed, refs read empty.
// The start and update phases run components by (ExecutionOrder(), creation index). A class
// that does not override Update leaves the update phase after its first turn there (the base
// Update says so), so an object's many plain parts cost the frame nothing; an override
// therefore never calls Component::Update.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components come from a pool of line-aligned slots in large pages (LinePool), so that those
    // of one template lie side by side and a frame's walk over all of them stays cheap.
    static void* operator new(size_t size);
    static void operator delete(void* component, size_t size) noexcept;

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void Start() {}
    virtual void Update() { keepsBaseUpdate_ = true; }
    virtual void OnDeactivate() {}
    virtual void OnRemove() {}
    virtual void OnOverlapBegin(Collider&) {}
    virtual void OnOverlapEnd(Collider&) {}
    virtual void OnContactBegin(Collider&) {}
    virtual void OnContactEnd(Collider&) {}

    // Lower runs earlier in the start and update phases; ties go by creation order.
    virtual int ExecutionOrder() const { return 0; }

    SceneObject& GetSceneObject() const { return *object_; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsMarkedForRemoval() const { return markedForRemoval_; }

    template <class T>
    T* Get() const;
    template <class T>
    std::vector<T*> GetAll() const;
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindInParents() const;

    // Frame routines owned by this component (see Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    int RunningRoutineCount() const { return routineCount_; }

    // The name content files use for this class when it is registered, else the C++ class name.
    std::string TypeName() const;
    // Names a component class as content files do (the type registry calls this as it registers).
    static void SetRegisteredTypeName(const std::type_info& type, std::string name);
    std::string Describe() const override;
    uint64_t CreationIndex() const { return creationIndex_; }
    bool HasStarted() const { return started_; }

private:
    friend class SceneObject;
    friend class World;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    uint64_t creationIndex_ = 0;
    int order_ = 0;
    int routineCount_ = 0;
    bool enabled_ = true;  // the flag the owner sets
    bool created_ = false;
    bool activateCalled_ = false;  // OnActivate ran and OnDeactivate has not run since
    bool started_ = false;
    bool inStartQueue_ = false;
    bool markedForRemoval_ = false;
    bool keepsBaseUpdate_ = false;  // the base Update ran: nothing to update, ever
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}
template <class T>
std::vector<T*> Component::GetAll() const {
    return object_->GetAll<T>();
}
template <class T>
T* Component::FindInChildren(bool inactive) const {
    return object_->FindInChildren<T>(inactive);
}
template <class T>
std::vector<T*> Component::FindAllInChildren(bool inactive) const {
    return object_->FindAllInChildren<T>(inactive);
}
template <class T>
T* Component::FindInParents() const {
    return object_->FindInParents<T>();
}

}  // namespace engine
