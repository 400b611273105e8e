// SceneObject: components and activation.
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SlotPool.h"
#include "engine/core/World.h"

namespace engine {

namespace {
SlotPool& Pool() {
    // Never freed: objects may outlive static destruction order, and the blocks stay reachable.
    // Blocks of one large page: the lines a frame reads of thousands of objects stay within a
    // few address translations.
    static SlotPool* pool = new SlotPool(sizeof(SceneObject), SlotPool::kLargePage / sizeof(SceneObject));
    return *pool;
}
}  // namespace

void* SceneObject::operator new(size_t size) {
    return Pool().Allocate(size);
}

void SceneObject::operator delete(void* object) noexcept {
    Pool().Free(object);
}

SceneObject::SceneObject(std::string name) : transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first (they may look at their object in their destructors), then children.
    components_.clear();
    transform_.children_.clear();
    freedCount_.fetch_add(1, std::memory_order_relaxed);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World* world = World::Current();
    if (!world || !scene_) return;
    bool parentActive = transform_.parent_ ? transform_.parent_->GetSceneObject().activeInHierarchy_ : true;
    bool wasActive = activeInHierarchy_;
    world->SetHierarchyActive(*this, parentActive);
    if (wasActive == activeInHierarchy_) return;
    if (activeInHierarchy_)
        world->EnterTree(*this);
    else
        world->ExitTree(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    World* world = World::Current();
    components_.push_back(std::move(component));
    if (!world) return c;
    world->RegisterComponent(c);
    if (world->constructionDepth_ > 0) {
        if (!pendingEnter_) {
            pendingEnter_ = true;
            world->constructed_.push_back(Ref<SceneObject>(this));
        }
    } else if (activeInHierarchy_ && scene_)
        world->EnableComponent(c);
    return c;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.Parent(); t; t = t->Parent())
        path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

}  // namespace engine
