// Scene: root objects of one loaded scene.
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

// Closing holes changes neither the set of roots nor their order, so it can run from const
// readers. It comes before each read here because a hole is a null pointer.
void Scene::CompactRoots() const {
    if (rootHoles_ > 0)
        Transform::Compact(const_cast<Transform::ObjectList&>(roots_), const_cast<uint32_t&>(rootHoles_));
}

size_t Scene::RootCount() const {
    CompactRoots();
    return roots_.size();
}

SceneObject& Scene::GetRoot(size_t index) const {
    CompactRoots();
    return *roots_.at(index);
}

std::vector<SceneObject*> Scene::Roots() const {
    CompactRoots();
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    CompactRoots();
    // The first root named like the head decides the result, even if the rest of the path fails
    // below it. "Root/Arm/Hand" looks for "Arm/Hand" under Root, and "Root/" gives Root itself,
    // since an empty rest matches the start.
    for (const auto& r : roots_) {
        if (r->Name() != head) continue;
        if (slash == std::string::npos) return r.get();
        Transform* t = r->GetTransform().Find(path.substr(slash + 1));
        return t ? &t->GetSceneObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
