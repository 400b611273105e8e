// SceneObject: a named, tagged node of a scene with a Transform and ordered components.
// Activation: ActiveSelf is the object's own flag; ActiveInHierarchy also needs every ancestor
// active (cached, so the hot loop reads one bool). Objects are allocated from a pool of
// line-aligned slots (SlotPool).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    // Scene objects come from one pool of line-aligned slots, so that the objects of one
    // template lie together in memory.
    static void* operator new(size_t size);
    static void operator delete(void* object) noexcept;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsMarkedForRemoval() const { return markedForRemoval_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // Adds a component. On an active object outside a build, OnCreate and OnActivate run inside.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* Get() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        auto all = FindAllInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* FindInParents() const {
        for (const SceneObject* o = this; o;
             o = o->transform_.Parent() ? &o->transform_.Parent()->GetSceneObject() : nullptr) {
            if (auto* t = o->Get<T>()) return t;
        }
        return nullptr;
    }

    // "Root/Child/Grandchild" within the scene.
    std::string Path() const;
    std::string Describe() const override { return Path(); }
    uint64_t CreationIndex() const { return creationIndex_; }

    // How many scene objects this process has freed so far. A holder of raw pointers to objects
    // that it checked at one count may use them without checking again while the count stays.
    static uint64_t FreedCount() { return freedCount_.load(std::memory_order_relaxed); }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (size_t i = 0; i < transform_.ChildCount(); ++i) {
            transform_.GetChild(i).GetSceneObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    // What the frame reads first fills the line before the transform's.
    Scene* scene_ = nullptr;
    uint64_t creationIndex_ = 0;
    bool activeSelf_ = true;
    bool pendingEnter_ = false;       // in the open construction scope's list and not yet entered
    bool activeInHierarchy_ = false;  // becomes true when the object enters a world active
    bool markedForRemoval_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";

    static inline std::atomic<uint64_t> freedCount_{0};
};

}  // namespace engine
