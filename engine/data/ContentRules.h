// ContentRules: checks that look at a whole checked scene, for what no single field can tell
// (how many view points a level has, whether a group's members are active). The game registers
// its rules at start-up; ContentLibrary::CheckAll (and so --check-content) runs every rule on
// every scene of the build list after the scene has loaded without errors. A rule reports like
// any content error: file, object path, component, field, what is wrong.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/ContentError.h"
#include "engine/data/ObjectTemplate.h"

namespace engine {

// What a rule sees: one scene of the build list, fully expanded (template instances copied in).
struct SceneUnderCheck {
    const ObjectTemplate& tree;
    int buildIndex = 0;                         // position in content/build.json (0: main scene)
    const std::vector<std::string>& buildList;  // every scene path, main scene first

    // Nodes that carry a component of the registered type `typeName` (in depth-first order).
    std::vector<int> NodesWith(const std::string& typeName) const;
    // The component of `typeName` on `node`, or nullptr.
    const ComponentNode* ComponentOf(int node, const std::string& typeName) const;
    // The value written for `field` on a component (the last one written wins), or nullptr when
    // the file leaves the field at its default.
    static const nlohmann::json* Field(const ComponentNode& c, const std::string& field);
    // Whether `node` and all of its ancestors are active.
    bool ActiveInHierarchy(int node) const;
    // An error about `node` (and optionally a component's field) in this scene's file.
    ContentError Error(int node, const std::string& component, const std::string& field,
                       const std::string& message) const;
};

using SceneRule = std::function<void(const SceneUnderCheck&, ContentErrors&)>;

class ContentRules {
public:
    // Adds a rule; `name` says what it checks (shown when it throws).
    static void Add(std::string name, SceneRule rule);
    // Runs every rule on one scene and appends what they find.
    static void Run(const SceneUnderCheck& scene, ContentErrors& errors);
    static void ClearForTests();

private:
    struct Entry {
        std::string name;
        SceneRule rule;
    };
    static std::vector<Entry>& Rules();
};

}  // namespace engine
