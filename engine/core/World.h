// World: one running game: its scenes, objects, components, routines, time and modules.
//
// The frame (Step) runs, in this order: time, input, start phase, physics, update phase,
// routines, tweens, end of frame (scene loads and unloads, removals, the preference store),
// render. A world can be torn down and made afresh inside one process: nothing of an earlier
// world survives, and refs to its objects read empty.
//
// Game code reaches the current world through the free functions at the end of this file
// (Instantiate, Destroy, FindFirst, ...), as it would through any engine's API.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectBlueprint.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldModule.h"

namespace engine {

// What the off-thread half of a scene load hands to the main thread: an error, or a builder.
struct SceneRecipe {
    std::string error;                  // non-empty: the load fails with this message
    std::function<void(Scene&)> build;  // makes the root objects (main thread)
};

// One entry of the build list. `prepare` runs off the main thread and must not touch the world.
struct BuildEntry {
    std::string name;
    std::function<SceneRecipe()> prepare;
};

struct WorldClock {
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double seconds = 0.0;
    double unscaledSeconds = 0.0;
    float timeScale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;  // cap of a window's real clock (not of a fixed step)
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    // Functions run at the start of every new world, so that static state of the game
    // (a flag of a static helper, say) starts clean as well.
    static void AddResetHook(void (*hook)());

    // One frame with this unscaled delta (seconds).
    void Step(double unscaledDelta);

    WorldClock& Clock() { return clock_; }
    const WorldClock& Clock() const { return clock_; }
    uint64_t FrameCount() const { return clock_.frameCount; }
    std::mt19937& Rng() { return rng_; }
    RoutineScheduler& Routines() { return routines_; }

    // Build list and scenes.
    void SetBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }
    int BuildSceneCount() const { return static_cast<int>(buildList_.size()); }
    // Whether a scene load or unload has been asked for and not yet finished on this thread (a
    // load's preparation may already be done off it; its scene, or its error, comes here).
    bool SceneOperationsPending() const { return !sceneOps_.empty(); }
    const BuildEntry* GetBuildEntry(int index) const;
    // Loads a build scene at once, on this thread (start-up); nullptr and an error if it fails.
    Scene* LoadSceneNow(int buildIndex);
    AsyncOperation LoadSceneAdditive(int buildIndex);
    AsyncOperation UnloadScene(Scene& scene);
    AsyncOperation UnloadScene(int buildIndex);
    size_t SceneCount() const { return loaded_.size(); }
    Scene& GetSceneAt(size_t position) const { return *loaded_.at(position); }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* ActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene& scene);
    void MoveObjectToScene(SceneObject& object, Scene& scene);
    void KeepAcrossLoads(SceneObject& object);
    Scene& PersistentScene();

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& Instantiate(const ObjectBlueprint& blueprint, Transform* parent = nullptr);
    void Destroy(SceneObject* object, double delaySeconds = 0.0);
    void Destroy(Component* component, double delaySeconds = 0.0);

    // While a construction scope is open, new objects and components get no callbacks; when the
    // outermost scope closes, OnCreate and OnActivate run depth-first in content order. Scene builds
    // and Instantiate use it. `target` receives new root objects (default: the active scene).
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world, Scene* target = nullptr);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
        Scene* previousTarget_;
    };

    // Finds over every loaded scene and the persistent scene, in creation order.
    template <class T>
    T* FindFirst() const {
        for (const auto& e : allComponents_) {
            if (e.component && e.component->activateCalled_) {
                if (auto* t = dynamic_cast<T*>(e.component)) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (const auto& e : allComponents_) {
            if (e.component && e.component->activateCalled_) {
                if (auto* t = dynamic_cast<T*>(e.component)) out.push_back(t);
            }
        }
        return out;
    }
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;

    // Modules: made on first use, torn down with the world.
    template <class M>
    M& GetModule() {
        if (M* m = FindModule<M>()) return *m;
        auto made = std::make_unique<M>(*this);
        M& ref = *made;
        modules_.push_back({std::type_index(typeid(M)), std::move(made)});
        return ref;
    }
    template <class M>
    M* FindModule() const {
        for (const auto& m : modules_) {
            if (m.type == std::type_index(typeid(M))) return static_cast<M*>(m.module.get());
        }
        return nullptr;
    }

    bool IsTearingDown() const { return tearingDown_; }
    size_t ObjectCount() const;
    size_t ComponentCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class RoutineScheduler;

    // The phases of one frame, in order.
    void AdvanceTime(double unscaledDelta);
    void RunInputPhase();
    void RunStartPhase();
    void RunPhysicsPhase();
    void RunUpdatePhase();
    void RunRoutinePhase();
    void RunTweenPhase();
    void RunEndOfFrame();
    void RunRenderPhase();

    // Lifecycle walks (see Component.h for the contract).
    void EnterTree(SceneObject& object);  // OnCreate/OnActivate, parent first
    void ExitTree(SceneObject& object);   // OnDeactivate, children first; routines end
    void EnableComponent(Component& component);
    void DisableComponent(Component& component, bool endRoutines);
    void SetHierarchyActive(SceneObject& object, bool parentActive);
    void QueueStart(Component& component);

    // Removal.
    void MarkForRemoval(SceneObject& object);
    void RemoveObjectNow(SceneObject& object);
    void RemoveComponentNow(Component& component);
    void NotifyRemoval(SceneObject& object);
    void ForgetTree(SceneObject& object);
    void ForgetComponent(Component& component);
    void RemoveDueObjects();
    void CompleteSceneOperations();
    void CompactLists();
    std::unique_ptr<SceneObject> Detach(SceneObject& object);

    // Hierarchy.
    void Attach(std::unique_ptr<SceneObject> object, Transform* parent, Scene* scene);
    void Reparent(SceneObject& object, Transform* parent);
    void SetSceneRecursive(SceneObject& object, Scene* scene);
    Scene& TargetSceneForRoots();
    void RegisterObject(SceneObject& object);
    void RegisterComponent(Component& component);
    SceneObject& BuildFromBlueprint(const ObjectBlueprint& blueprint, Transform* parent);
    Scene* BuildScene(int buildIndex, SceneRecipe recipe);

    struct ComponentEntry {
        uint64_t index;
        Component* component;
    };
    struct UpdateEntry {
        int order;
        uint64_t index;
        Component* component;
        bool operator<(const UpdateEntry& o) const {
            return order != o.order ? order < o.order : index < o.index;
        }
    };
    struct ObjectEntry {
        uint64_t index;
        SceneObject* object;
    };
    struct PendingRemoval {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;  // scaled seconds; removals are due at the end of the frame in which time >= due
    };
    struct PendingSceneOp {
        AsyncOperation op;
        uint64_t requestFrame = 0;
        bool load = true;
        int buildIndex = -1;
        Ref<Scene> scene;
        std::future<SceneRecipe> recipe;
    };
    struct ModuleSlot {
        std::type_index type;
        std::unique_ptr<WorldModule> module;
    };

    World* previous_ = nullptr;
    WorldClock clock_;
    std::mt19937 rng_;
    RoutineScheduler routines_;
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    Scene* constructionTarget_ = nullptr;
    int constructionDepth_ = 0;
    std::vector<Ref<SceneObject>> constructed_;

    uint64_t nextCreationIndex_ = 1;
    std::vector<ComponentEntry> allComponents_;
    std::vector<ObjectEntry> allObjects_;
    std::vector<UpdateEntry> updateList_;
    std::vector<Component*> startQueue_;
    std::vector<UpdateEntry> newlyStarted_;
    std::vector<PendingRemoval> delayedRemovals_;
    std::vector<PendingRemoval> removals_;
    std::vector<PendingRemoval> removalBatch_;
    std::vector<PendingSceneOp> sceneOps_;
    std::vector<ModuleSlot> modules_;
    bool listsDirty_ = false;
    bool tearingDown_ = false;
};

// The engine API on the current world (engine/core/WorldFunctions.cpp). Called with no world,
// each says "no world is running: create an engine::World first" in the log; a call that can be
// refused is (nothing happens, finds find nothing), and one that must return an object stops the
// program with that message.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
SceneObject& Instantiate(const ObjectBlueprint& blueprint, Transform* parent = nullptr);
void Destroy(SceneObject* object, double delaySeconds = 0.0);
void Destroy(Component* component, double delaySeconds = 0.0);
void KeepAcrossLoads(SceneObject& object);
SceneObject* FindWithTag(const std::string& tag);
// The current world, or nullptr after logging that `call` needs one.
World* RunningWorld(const char* call);
template <class T>
T* FindFirst() {
    World* w = RunningWorld("FindFirst");
    return w ? w->FindFirst<T>() : nullptr;
}
template <class T>
std::vector<T*> FindAll() {
    World* w = RunningWorld("FindAll");
    return w ? w->FindAll<T>() : std::vector<T*>{};
}

}  // namespace engine
