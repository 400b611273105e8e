// World: the frame loop, the lifecycle walks, removal and scenes.
// Lists are never changed while they are walked: the start queue is processed up to the size it
// had when the phase began, removals are deferred to the end of the frame, and removed entries
// are nulled and compacted afterwards.
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"

namespace engine {

namespace {
// The newest world that is still alive. Each World keeps the one before it in previous_, so worlds
// nest like a stack and must be destroyed newest first; any other order would put a stale pointer
// back here.
World* g_current = nullptr;

// How far ahead the update phase asks for a component, and for its transform: by the time the
// transform is asked for, the component (which says where its object is) has arrived.
constexpr size_t kComponentsAhead = 8;
// Half the distance of the component prefetch, so the two requests for one entry are four steps
// apart: entry 12 has its component asked for at i = 4 and its transform at i = 8.
constexpr size_t kTransformsAhead = 4;

// A function-local static is built on first call, so a static initialiser in another source file
// can add a hook without depending on initialisation order. Hooks stay for the whole process and
// run again for each new world.
std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

// The seed is fixed, so two worlds that draw the same random numbers in the same order get the
// same values.
World::World() : rng_(5489u), routines_(*this) {
    previous_ = g_current;
    g_current = this;
    allComponents_.reserve(1024);
    allObjects_.reserve(1024);
    updateList_.reserve(1024);
    startQueue_.reserve(256);
    removals_.reserve(64);
    removalBatch_.reserve(64);
    // Hooks run last, when World::Current() already gives this world.
    for (auto hook : ResetHooks()) hook();
}

// Teardown goes from users to used: modules are told first, then routines stop, then objects go
// with their OnDisable and OnDestroy, and only then are modules destroyed, so those callbacks can
// still reach a module. Setting tearingDown_ first turns Destroy calls made by the callbacks into
// no-ops.
World::~World() {
    tearingDown_ = true;
    for (auto& m : modules_) m.module->OnWorldTeardown();
    routines_.StopEverything();
    // Let pending off-thread reads finish before anything goes away.
    for (auto& op : sceneOps_) {
        // Unload requests carry a default future that is not valid, and waiting on such a future
        // is undefined; only loads have something to wait for.
        if (op.recipe.valid()) op.recipe.wait();
    }
    sceneOps_.clear();
    // Takes the last root afresh each round instead of walking the list, because an OnDestroy may
    // create new roots while the scene empties.
    auto removeScene = [this](Scene& scene) {
        while (!scene.roots_.empty()) RemoveObjectNow(*scene.roots_.back());
    };
    for (size_t i = loaded_.size(); i-- > 0;) removeScene(*loaded_[i]);
    // The persistent scene goes after the loaded ones, so callbacks in ordinary scenes can still
    // use the objects in it.
    if (persistent_) removeScene(*persistent_);
    loaded_.clear();
    persistent_.reset();
    // Modules are then popped from the back. GetModule adds a module only after its constructor
    // returns, so one that asked for another while being constructed sits behind it and is
    // destroyed first.
    activeScene_ = nullptr;
    while (!modules_.empty()) modules_.pop_back();
    g_current = previous_;
}

World* World::Current() {
    return g_current;
}

void World::AddResetHook(void (*hook)()) {
    ResetHooks().push_back(hook);
}

// ---------------------------------------------------------------------------------------------
// One frame. Each line is one phase; see the header for the contract.

void World::Step(double unscaledDelta) {
    AdvanceTime(unscaledDelta);  // 1. unscaled delta, scaled delta, frame count
    RunInputPhase();             // 2. platform events, pointer state, UI pointer events
    RunStartPhase();             // 3. Start of components created or enabled since the last one
    RunPhysicsPhase();           // 4. bodies stepped, contacts delivered
    RunUpdatePhase();            // 5. Update of started, enabled components on active objects
    RunRoutinePhase();           // 6. routines whose wait is over, in start order
    RunTweenPhase();             // 7. tweens advance
    RunEndOfFrame();             // 8. scene loads and unloads, removals, preference store
    RunRenderPhase();            // 9. draw (window only)
}

// Negative, infinite and NaN deltas count as 0. With timeScale 0.5, a step of 0.02 gives a delta
// of 0.01: seconds grows by 0.01 and unscaledSeconds by 0.02. The frame count rises here, before
// the other phases, so the first Step is frame 1 and anything requested before it carries frame 0.
void World::AdvanceTime(double unscaledDelta) {
    // The step is taken as given; the window's real clock is capped by its runner.
    double d = std::isfinite(unscaledDelta) ? std::max(unscaledDelta, 0.0) : 0.0;
    clock_.unscaledDelta = d;
    clock_.delta = d * static_cast<double>(clock_.timeScale);
    clock_.seconds += clock_.delta;
    clock_.unscaledSeconds += d;
    ++clock_.frameCount;
}

// The module phases walk by index and read the size each round, because a callback may create a
// module through GetModule and make the vector reallocate. A module added that way still gets its
// call in the same phase.
void World::RunInputPhase() {
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnInput();
}

void World::RunStartPhase() {
    const size_t count = startQueue_.size();
    if (count == 0) return;
    auto key = [](const Component* c) { return std::pair<int, uint64_t>(c->order_, c->creationIndex_); };
    std::sort(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count),
              [&](const Component* a, const Component* b) {
                  if (!a || !b) return b == nullptr && a != nullptr;
                  return key(a) < key(b);
              });
    for (size_t i = 0; i < count; ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        startQueue_[i] = nullptr;
        c->inStartQueue_ = false;
        if (c->started_ || !c->activateCalled_ || c->markedForRemoval_) continue;
        c->started_ = true;
        newlyStarted_.push_back({c->order_, c->creationIndex_, c});
        c->Start();
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
    if (!newlyStarted_.empty()) {
        std::sort(newlyStarted_.begin(), newlyStarted_.end());
        size_t mid = updateList_.size();
        updateList_.insert(updateList_.end(), newlyStarted_.begin(), newlyStarted_.end());
        std::inplace_merge(updateList_.begin(), updateList_.begin() + static_cast<std::ptrdiff_t>(mid),
                           updateList_.end());
        newlyStarted_.clear();
    }
}

void World::RunPhysicsPhase() {
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnPhysics(clock_.delta);
}

void World::RunUpdatePhase() {
    // Components started this frame were merged in by the start phase; nothing is added to or
    // removed from the list while it is walked. One whose class keeps the base Update is taken
    // out after its first call (the list is compacted at the end of the frame).
    for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
        // A component's update nearly always reads its own fields and its object's transform,
        // and with thousands of them neither is in the cache. Ask for the component some places
        // ahead, and once it has come, for the line of its transform that holds the placement.
        if (i + kComponentsAhead < n) PrefetchLines(updateList_[i + kComponentsAhead].component, 2);
        if (i + kTransformsAhead < n) {
            if (const Component* near = updateList_[i + kTransformsAhead].component) {
                PrefetchForWrite(&near->object_->transform_);
            }
        }
        Component* c = updateList_[i].component;
        if (!c || !c->activateCalled_) continue;
        c->Update();
        if (c->keepsBaseUpdate_) {
            updateList_[i].component = nullptr;
            listsDirty_ = true;
        }
    }
}

void World::RunRoutinePhase() {
    routines_.RunPhase();
}

void World::RunTweenPhase() {
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnTweens();
}

// Scene operations come before removals so that a Destroy called while a scene is built or emptied
// takes effect in this same frame. Compaction is last, once the steps before it have finished
// nulling entries.
void World::RunEndOfFrame() {
    CompleteSceneOperations();
    RemoveDueObjects();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnEndOfFrame();
    CompactLists();
}

void World::RunRenderPhase() {
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].module->OnRender();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle walks.

void World::EnterTree(SceneObject& o) {
    // While a construction scope is open nothing is entered; the outermost scope calls this again
    // for the recorded objects when it closes.
    if (!o.activeInHierarchy_ || constructionDepth_ > 0) return;
    o.pendingEnter_ = false;
    Ref<SceneObject> guard(&o);
    // Sizes are read again each round because Awake and OnEnable may add components or children.
    // Walking the same tree twice does no harm: EnableComponent skips whatever its flags say is
    // already done.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!guard || !o.activeInHierarchy_) return;  // a callback removed or deactivated us
        EnableComponent(*o.components_[i]);
    }
    for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
        if (!guard || !o.activeInHierarchy_) return;
        if (SceneObject* child = o.transform_.children_[i].get()) EnterTree(*child);
    }
}

void World::EnableComponent(Component& c) {
    SceneObject& o = *c.object_;
    if (!o.activeInHierarchy_ || !o.scene_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    if (c.enabled_ && !c.activateCalled_ && o.activeInHierarchy_) {
        c.activateCalled_ = true;
        c.OnActivate();
        QueueStart(c);
    }
}

// The index is checked against the current size as well, because an OnDisable further down may
// have shortened the list of children. Components that were not enabled get no OnDisable, so an
// inactive branch costs only the walk.
void World::ExitTree(SceneObject& o) {
    for (size_t i = o.transform_.children_.size(); i-- > 0;) {
        if (i < o.transform_.children_.size() && o.transform_.children_[i])
            ExitTree(*o.transform_.children_[i]);
    }
    for (size_t i = 0; i < o.components_.size(); ++i) DisableComponent(*o.components_[i], true);
}

void World::DisableComponent(Component& c, bool endRoutines) {
    if (c.activateCalled_) {
        c.activateCalled_ = false;
        c.OnDeactivate();
    }
    if (endRoutines && c.routineCount_ > 0) routines_.StopAll(c);
}

// Changes flags only and runs no callbacks. Callers use EnterTree or ExitTree afterwards, so
// callbacks see the whole tree in its new state. A child with activeSelf_ true under an inactive
// parent reads inactive here and comes back with the parent.
void World::SetHierarchyActive(SceneObject& o, bool parentActive) {
    o.activeInHierarchy_ = o.activeSelf_ && parentActive;
    for (auto& child : o.transform_.children_) {
        if (child) SetHierarchyActive(*child, o.activeInHierarchy_);
    }
}

// started_ is set once and not cleared, so Start comes at most once in a component's life.
// inStartQueue_ keeps a component that is disabled and enabled again before the start phase from
// being queued twice.
void World::QueueStart(Component& c) {
    if (c.started_ || c.inStartQueue_) return;
    c.inStartQueue_ = true;
    startQueue_.push_back(&c);
}

// ---------------------------------------------------------------------------------------------
// Construction.

World::ConstructionScope::ConstructionScope(World& world, Scene* target)
    : world_(world), previousTarget_(world.constructionTarget_) {
    // Without a target, the scope keeps the one around it, so an Instantiate during a scene build
    // puts its root in the scene being built.
    if (target) world_.constructionTarget_ = target;
    ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    // The target goes back before any callback runs, so roots that Awake creates go to the outer
    // target or the active scene, not necessarily to the scene just built.
    world_.constructionTarget_ = previousTarget_;
    if (--world_.constructionDepth_ > 0) return;
    // OnCreate and OnActivate for everything built, depth-first in content order. An object that is
    // reached through its parent is entered there and skipped when its own turn comes, so each
    // object is walked once, not once per object above it.
    std::vector<Ref<SceneObject>> built;
    // The list is moved to a local because an Awake may call Instantiate, whose own scope then
    // closes as an outermost one and walks constructed_. It must find only its own objects there.
    built.swap(world_.constructed_);
    for (auto& ref : built) {
        SceneObject* o = ref.Get();
        if (o && o->pendingEnter_) world_.EnterTree(*o);
    }
    // Inactive objects were refused by EnterTree and still carry the flag, which has no meaning
    // once the scope has closed.
    for (auto& ref : built) {
        if (SceneObject* o = ref.Get()) o->pendingEnter_ = false;
    }
    built.clear();
    if (world_.constructed_.empty()) world_.constructed_.swap(built);  // keep the capacity
}

Scene& World::TargetSceneForRoots() {
    if (constructionTarget_) return *constructionTarget_;
    if (activeScene_) return *activeScene_;
    // Objects made before any scene was loaded go to an untitled scene.
    auto scene = std::make_unique<Scene>("Untitled", -1);
    scene->loaded_ = true;
    // The untitled scene becomes the active one, so later roots join it instead of making another.
    // It also counts as a loaded scene in UnloadScene's check for the last one.
    activeScene_ = scene.get();
    loaded_.push_back(std::move(scene));
    return *activeScene_;
}

// Objects and components draw from one rising counter and are appended as they are numbered, so
// both lists stay sorted by index. The binary searches in ForgetTree and ForgetComponent rely on
// this.
void World::RegisterObject(SceneObject& o) {
    o.creationIndex_ = nextCreationIndex_++;
    allObjects_.push_back({o.creationIndex_, &o});
}

void World::RegisterComponent(Component& c) {
    c.creationIndex_ = nextCreationIndex_++;
    // The order is read once and kept. Changing order_ on a started component would make its key
    // differ from its update entry, and ForgetComponent would no longer find it.
    c.order_ = c.ExecutionOrder();
    allComponents_.push_back({c.creationIndex_, &c});
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& o = *owned;
    RegisterObject(o);
    // A child goes into its parent's scene whatever the current target is; only roots ask for a
    // target scene.
    Attach(std::move(owned), parent, parent ? parent->GetSceneObject().scene_ : &TargetSceneForRoots());
    if (constructionDepth_ > 0) {
        o.pendingEnter_ = true;
        constructed_.push_back(Ref<SceneObject>(&o));
    }
    return o;
}

// The scope closes as this function returns, so the caller gets an object whose Awake and OnEnable
// have run, unless an outer scope is still open. A Destroy from those callbacks is deferred, so
// the returned reference is still good at that point.
SceneObject& World::Instantiate(const ObjectBlueprint& blueprint, Transform* parent) {
    ConstructionScope scope(*this);
    return BuildFromBlueprint(blueprint, parent);
}

SceneObject& World::BuildFromBlueprint(const ObjectBlueprint& blueprint, Transform* parent) {
    SceneObject& o = CreateObject(blueprint.name, parent);
    o.tag_ = blueprint.tag;
    o.transform_.position_.v = blueprint.position;
    o.transform_.localRotation_ = blueprint.rotation;
    o.transform_.localScale_ = blueprint.scale;
    o.transform_.MarkTurned();
    if (!blueprint.active) o.SetActive(false);
    for (const auto& make : blueprint.components) make(o);
    for (const auto& child : blueprint.children) BuildFromBlueprint(child, &o.transform_);
    return o;
}

// Sets links, scene and active flags but runs no lifecycle callbacks; those are up to the caller.
// The reference is taken first because owned is empty after the move.
void World::Attach(std::unique_ptr<SceneObject> owned, Transform* parent, Scene* scene) {
    SceneObject& o = *owned;
    o.transform_.LinkParent(parent);
    o.transform_.MarkChanged();  // its world placement is now composed from another parent
    Transform::Append(parent ? parent->children_ : scene->roots_, std::move(owned));
    SetSceneRecursive(o, scene);
    SetHierarchyActive(o, parent ? parent->GetSceneObject().activeInHierarchy_ : true);
}

// Returns null if the object is not in the list it should be in. The object keeps its old scene_
// and active flags, which Attach or MoveObjectToScene then brings up to date.
std::unique_ptr<SceneObject> World::Detach(SceneObject& o) {
    Transform* parent = o.transform_.parent_;
    std::unique_ptr<SceneObject> owned = parent
                                             ? Transform::TakeOut(parent->children_, parent->childHoles_, o)
                                             : Transform::TakeOut(o.scene_->roots_, o.scene_->rootHoles_, o);
    if (owned) {
        o.transform_.MarkChanged();  // while the old parent can still count it off
        o.transform_.LinkParent(nullptr);
    }
    return owned;
}

void World::SetSceneRecursive(SceneObject& o, Scene* scene) {
    o.scene_ = scene;
    for (auto& child : o.transform_.children_) {
        if (child) SetSceneRecursive(*child, scene);
    }
}

// Callbacks run only if the effective active state changed; moving between two active parents runs
// none. The new parent must not lie inside o's own subtree, since the tree would then own itself.
void World::Reparent(SceneObject& o, Transform* parent) {
    bool wasActive = o.activeInHierarchy_;
    Scene* scene = parent ? parent->GetSceneObject().scene_ : o.scene_;
    auto owned = Detach(o);
    if (!owned) return;
    Attach(std::move(owned), parent, scene);
    if (wasActive && !o.activeInHierarchy_)
        ExitTree(o);
    else if (!wasActive && o.activeInHierarchy_)
        EnterTree(o);
}

// ---------------------------------------------------------------------------------------------
// Removal.

void World::Destroy(SceneObject* object, double delay) {
    if (!object) {
        Log::Error("Destroy: the object is already gone (did you keep a raw pointer instead of a Ref?)");
        return;
    }
    if (tearingDown_) return;
    if (delay > 0.0) {
        // The due time is in scaled seconds: at 10.0 with a delay of 0.5 it is 10.5, and it does
        // not come nearer while timeScale is 0. The object is not marked yet and lives on
        // normally; the Ref reads empty if it goes earlier.
        delayedRemovals_.push_back({Ref<SceneObject>(object), {}, clock_.seconds + delay});
        return;
    }
    // Marking covers the subtree, so a Destroy on a child of an already marked object also stops
    // here; the parent's removal takes the child along.
    if (object->markedForRemoval_) return;  // destroying twice is harmless
    MarkForRemoval(*object);
    removals_.push_back({Ref<SceneObject>(object), {}, 0.0});
}

void World::Destroy(Component* component, double delay) {
    if (!component) {
        Log::Error("Destroy: the component is already gone (did you keep a raw pointer instead of a Ref?)");
        return;
    }
    if (tearingDown_) return;
    if (delay > 0.0) {
        delayedRemovals_.push_back({{}, Ref<Component>(component), clock_.seconds + delay});
        return;
    }
    if (component->markedForRemoval_) return;
    component->markedForRemoval_ = true;
    removals_.push_back({{}, Ref<Component>(component), 0.0});
}

// The mark keeps a pending Start from running. It does not stop Update, which goes on until the
// removal at the end of the frame.
void World::MarkForRemoval(SceneObject& o) {
    o.markedForRemoval_ = true;
    for (auto& c : o.components_) c->markedForRemoval_ = true;
    for (auto& child : o.transform_.children_) {
        if (child) MarkForRemoval(*child);
    }
}

void World::RemoveDueObjects() {
    if (!delayedRemovals_.empty()) {
        // The small allowance absorbs rounding in the summed clock: ten steps of 0.1 add up to
        // slightly less than 1.0, and a removal due at 1.0 would otherwise slip by a frame.
        const double now = clock_.seconds + 1e-9;
        for (size_t i = 0; i < delayedRemovals_.size();) {
            PendingRemoval& r = delayedRemovals_[i];
            if (r.due <= now) {
                if (SceneObject* o = r.object.Get()) Destroy(o);
                if (Component* c = r.component.Get()) Destroy(c);
                // The last entry fills the gap, so i stays put to test it next. The Destroy calls
                // above have no delay and append only to removals_, which keeps r valid.
                delayedRemovals_[i] = std::move(delayedRemovals_.back());
                delayedRemovals_.pop_back();
            } else {
                ++i;
            }
        }
    }
    // OnRemove may remove more; those go in this frame too, up to a bound against loops.
    for (int pass = 0; pass < 16 && !removals_.empty(); ++pass) {
        // The swap lets OnDestroy append to removals_ while the batch is walked. Whatever is left
        // after the sixteenth pass waits for the next frame.
        removalBatch_.swap(removals_);
        for (auto& r : removalBatch_) {
            if (SceneObject* o = r.object.Get())
                RemoveObjectNow(*o);
            else if (Component* c = r.component.Get())
                RemoveComponentNow(*c);
        }
        removalBatch_.clear();
    }
}

void World::NotifyRemoval(SceneObject& o) {
    // Children before parents, while the tree is still whole.
    for (size_t i = o.transform_.children_.size(); i-- > 0;) {
        if (i < o.transform_.children_.size() && o.transform_.children_[i])
            NotifyRemoval(*o.transform_.children_[i]);
    }
    o.markedForRemoval_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        c.markedForRemoval_ = true;
        DisableComponent(c, true);
        if (c.created_) {
            c.created_ = false;  // OnRemove runs once
            c.OnRemove();
        }
        if (c.routineCount_ > 0) routines_.StopAll(c);
    }
}

// The order matters: callbacks see an intact tree, then the raw pointers in the world's lists are
// nulled, then the object leaves its parent or scene, and only then is the memory freed. The guard
// covers a callback that already removed the object.
void World::RemoveObjectNow(SceneObject& o) {
    Ref<SceneObject> guard(&o);
    NotifyRemoval(o);
    if (!guard) return;
    SetHierarchyActive(o, false);
    ForgetTree(o);
    std::unique_ptr<SceneObject> owned = Detach(o);
    owned.reset();  // frees the object, its components and children; their refs read empty
}

void World::RemoveComponentNow(Component& c) {
    Ref<Component> guard(&c);
    DisableComponent(c, true);
    if (!guard) return;
    if (c.created_) {
        c.created_ = false;
        c.OnRemove();
    }
    if (!guard) return;
    if (c.routineCount_ > 0) routines_.StopAll(c);
    ForgetComponent(c);
    auto& list = c.object_->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &c) {
            std::unique_ptr<Component> owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            owned.reset();
            break;
        }
    }
}

void World::ForgetComponent(Component& c) {
    auto it = std::lower_bound(allComponents_.begin(), allComponents_.end(), c.creationIndex_,
                               [](const ComponentEntry& e, uint64_t idx) { return e.index < idx; });
    // The pointer is compared because the search may land on a neighbour or on an entry nulled
    // earlier. Entries are nulled, not erased, since this can happen while a list is being walked.
    if (it != allComponents_.end() && it->component == &c) it->component = nullptr;
    if (c.started_) {
        // The ordering ignores the component pointer, so a probe with a null one finds the entry
        // by its order and index.
        UpdateEntry probe{c.order_, c.creationIndex_, nullptr};
        auto u = std::lower_bound(updateList_.begin(), updateList_.end(), probe);
        if (u != updateList_.end() && u->component == &c) u->component = nullptr;
        for (auto& n : newlyStarted_) {
            if (n.component == &c) n.component = nullptr;
        }
    }
    if (c.inStartQueue_) {
        // The start queue is in the order components were enabled, not sorted, so it needs a full
        // scan.
        for (auto& q : startQueue_) {
            if (q == &c) q = nullptr;
        }
        c.inStartQueue_ = false;
    }
    listsDirty_ = true;
}

void World::ForgetTree(SceneObject& o) {
    for (auto& c : o.components_) ForgetComponent(*c);
    auto it = std::lower_bound(allObjects_.begin(), allObjects_.end(), o.creationIndex_,
                               [](const ObjectEntry& e, uint64_t idx) { return e.index < idx; });
    if (it != allObjects_.end() && it->object == &o) it->object = nullptr;
    for (auto& child : o.transform_.children_) {
        if (child) ForgetTree(*child);
    }
    listsDirty_ = true;
}

// One pass clears everything removed in the frame, and erase_if keeps the order the searches need.
// Nulls in the start queue are left to the start phase.
void World::CompactLists() {
    if (!listsDirty_) return;
    std::erase_if(allComponents_, [](const ComponentEntry& e) { return e.component == nullptr; });
    std::erase_if(allObjects_, [](const ObjectEntry& e) { return e.object == nullptr; });
    std::erase_if(updateList_, [](const UpdateEntry& e) { return e.component == nullptr; });
    listsDirty_ = false;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    // Entries of removed components stay as nulls until compaction, so the size of the list could
    // be too high.
    for (const auto& e : allObjects_) n += e.object ? 1 : 0;
    return n;
}

size_t World::ComponentCount() const {
    size_t n = 0;
    for (const auto& e : allComponents_) n += e.component ? 1 : 0;
    return n;
}

// Gives the oldest active match, in any scene including the persistent one. An object already
// marked for removal can still be returned until the end of the frame.
SceneObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& e : allObjects_) {
        if (e.object && e.object->activeInHierarchy_ && e.object->tag_ == tag) return e.object;
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (const auto& e : allObjects_) {
        if (e.object && e.object->activeInHierarchy_ && e.object->tag_ == tag) out.push_back(e.object);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes.

const BuildEntry* World::GetBuildEntry(int index) const {
    if (index < 0 || index >= BuildSceneCount()) return nullptr;
    return &buildList_[static_cast<size_t>(index)];
}

Scene* World::BuildScene(int buildIndex, SceneRecipe recipe) {
    // The index is not checked here but when the load is requested, so the build list must not be
    // replaced by a shorter one while a load is pending.
    const BuildEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    if (!recipe.error.empty() || !recipe.build) {
        Log::Error("scene " + std::to_string(buildIndex) + " (" + entry.name + ") failed to load: " +
                   (recipe.error.empty() ? std::string("it has no builder") : recipe.error));
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(entry.name, buildIndex);
    Scene& s = *scene;
    s.loaded_ = true;
    // The scene is listed, and made active if there is none, before its objects are built, so
    // their Awake can already find it. The reference s survives growth of the vector because the
    // scene lives on the heap.
    loaded_.push_back(std::move(scene));
    if (!activeScene_) activeScene_ = &s;
    {
        // The inner block closes the scope before the return, so Awake and OnEnable have run by
        // the time the caller gets the scene.
        ConstructionScope scope(*this, &s);
        recipe.build(s);
    }
    return &s;
}

Scene* World::LoadSceneNow(int buildIndex) {
    const BuildEntry* entry = GetBuildEntry(buildIndex);
    if (!entry) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) +
                   " has no scene (the build list has " + std::to_string(BuildSceneCount()) + ")");
        return nullptr;
    }
    return BuildScene(buildIndex, entry->prepare());
}

AsyncOperation World::LoadSceneAdditive(int buildIndex) {
    AsyncOperation op;
    const BuildEntry* entry = GetBuildEntry(buildIndex);
    if (!entry) {
        std::string error = "LoadSceneAdditive: build index " + std::to_string(buildIndex) +
                            " has no scene (the build list has " + std::to_string(BuildSceneCount()) + ")";
        Log::Error(error);
        op.Fail(clock_.frameCount, error);
        return op;
    }
    PendingSceneOp pending;
    pending.op = op;
    // Completion needs a later frame: a load asked for in frame 5 finishes at the end of frame 6
    // at the earliest.
    pending.requestFrame = clock_.frameCount;
    pending.load = true;
    pending.buildIndex = buildIndex;
    // launch::async starts the work at once on another thread instead of putting it off until
    // get(). std::async copies the function, so the thread does not depend on the build list
    // entry.
    pending.recipe = std::async(std::launch::async, entry->prepare);
    sceneOps_.push_back(std::move(pending));
    return op;
}

AsyncOperation World::UnloadScene(Scene& scene) {
    AsyncOperation op;
    auto fail = [&](const std::string& why) {
        std::string error = "UnloadScene: " + scene.Name() + ": " + why;
        Log::Error(error);
        op.Fail(clock_.frameCount, error);
        return op;
    };
    bool isLoaded =
        std::any_of(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!isLoaded) return fail("the scene is not loaded");
    if (scene.unloading_) return fail("the scene is already being unloaded");
    // Counts scenes not already on their way out, this one included. With three loaded and one
    // unloading the count is 2 and the request passes; the next request then finds 1 and is
    // refused.
    size_t staying = 0;
    for (const auto& s : loaded_) staying += s->unloading_ ? 0 : 1;
    if (staying <= 1) return fail("the last loaded scene cannot be unloaded");
    scene.unloading_ = true;
    PendingSceneOp pending;
    pending.op = op;
    pending.requestFrame = clock_.frameCount;
    pending.load = false;
    pending.buildIndex = scene.BuildIndex();
    pending.scene = Ref<Scene>(&scene);
    sceneOps_.push_back(std::move(pending));
    return op;
}

AsyncOperation World::UnloadScene(int buildIndex) {
    if (Scene* s = GetSceneByBuildIndex(buildIndex)) return UnloadScene(*s);
    AsyncOperation op;
    std::string error = "UnloadScene: no loaded scene has build index " + std::to_string(buildIndex);
    Log::Error(error);
    op.Fail(clock_.frameCount, error);
    return op;
}

void World::CompleteSceneOperations() {
    if (sceneOps_.empty()) return;
    // Due operations are moved out first because the Awake or OnDestroy they trigger may request
    // more, which appends to sceneOps_. Erasing in place keeps the order of the requests.
    std::vector<PendingSceneOp> due;
    for (size_t i = 0; i < sceneOps_.size();) {
        if (sceneOps_[i].requestFrame < clock_.frameCount) {
            due.push_back(std::move(sceneOps_[i]));
            sceneOps_.erase(sceneOps_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& p : due) {
        if (p.load) {
            // get() waits if the preparation is still running, so a slow one holds up this frame.
            Scene* s = BuildScene(p.buildIndex, p.recipe.get());
            if (!s) {
                const BuildEntry& e = buildList_[static_cast<size_t>(p.buildIndex)];
                p.op.Fail(clock_.frameCount,
                          "scene " + std::to_string(p.buildIndex) + " (" + e.name + ") failed to load");
                continue;
            }
            p.op.State()->scene = s;
            p.op.Complete(clock_.frameCount);
        } else {
            Scene* s = p.scene.Get();
            if (!s) {
                p.op.Complete(clock_.frameCount);
                continue;
            }
            while (!s->roots_.empty()) RemoveObjectNow(*s->roots_.back());
            auto it =
                std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& x) { return x.get() == s; });
            if (it != loaded_.end()) loaded_.erase(it);
            // The erase has freed the scene, so raw pointers to it must go. The first scene still
            // loaded becomes the active one.
            if (activeScene_ == s) activeScene_ = loaded_.empty() ? nullptr : loaded_.front().get();
            if (constructionTarget_ == s) constructionTarget_ = nullptr;
            p.op.Complete(clock_.frameCount);
        }
    }
}

// A scene may be loaded again while its older copy is unloading, so the first pass prefers one
// that stays. The second lets UnloadScene report that the scene is already being unloaded instead
// of not loaded.
Scene* World::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& s : loaded_) {
        if (s->BuildIndex() == buildIndex && !s->unloading_) return s.get();
    }
    for (const auto& s : loaded_) {
        if (s->BuildIndex() == buildIndex) return s.get();
    }
    return nullptr;
}

bool World::SetActiveScene(Scene& scene) {
    for (const auto& s : loaded_) {
        if (s.get() == &scene) {
            activeScene_ = &scene;
            return true;
        }
    }
    Log::Error("SetActiveScene: " + scene.Name() + " is not loaded; load it first");
    return false;
}

// Roots have no parent to take placement or active state from, so only ownership and scene_
// change, and no lifecycle callbacks run.
void World::MoveObjectToScene(SceneObject& o, Scene& scene) {
    if (o.transform_.parent_) {
        Log::Error(
            "MoveObjectToScene: only root objects can move between scenes; call SetParent(nullptr) first",
            &o);
        return;
    }
    if (o.scene_ == &scene) return;
    auto owned = Detach(o);
    if (!owned) return;
    Transform::Append(scene.roots_, std::move(owned));
    SetSceneRecursive(o, &scene);
}

Scene& World::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("KeepAcrossLoads", -1);
        persistent_->loaded_ = true;
    }
    return *persistent_;
}

void World::KeepAcrossLoads(SceneObject& o) {
    if (o.transform_.parent_) {
        Log::Warning("KeepAcrossLoads only works for root objects; move the object to the root first", &o);
        return;
    }
    MoveObjectToScene(o, PersistentScene());
}

}  // namespace engine
