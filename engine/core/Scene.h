// Scene: a loaded set of root objects. Scenes come from the build list by index, or are made
// in code (the persistent scene, an untitled scene for objects made before any load).
// Depends on: Object, SceneObject.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

class Scene : public Object {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    bool IsUnloading() const { return unloading_; }
    size_t RootCount() const { return roots_.size(); }
    SceneObject& GetRoot(size_t index) const { return *roots_.at(index); }
    std::vector<SceneObject*> Roots() const;
    // The root object with this name, or nullptr; "Root/Child" paths reach into children.
    SceneObject* Find(const std::string& path) const;
    std::string Describe() const override { return "scene " + name_; }

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
