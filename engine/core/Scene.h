// Scene: a loaded set of root objects. Scenes come from the build list by index, or are made
// in code (the persistent scene, an untitled scene for objects made before any load).
#pragma once

#include <cstdint>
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
    size_t RootCount() const;
    SceneObject& GetRoot(size_t index) const;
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
    void CompactRoots() const;

    std::vector<std::unique_ptr<SceneObject>> roots_;  // may hold holes, as a transform's children do
    uint32_t rootHoles_ = 0;
};

}  // namespace engine
