// Scene: root objects of one loaded scene.
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->Name() != head) continue;
        if (slash == std::string::npos) return r.get();
        Transform* t = r->GetTransform().Find(path.substr(slash + 1));
        return t ? &t->GetSceneObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
