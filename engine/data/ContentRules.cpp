// ContentRules: the rule list and the helpers rules read scenes with.
#include "engine/data/ContentRules.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// Holds one list of rules for the whole process, runs them in the order they were added, and
// answers the questions rules ask about a scene's tree. Rules name nodes by their index in the
// tree, and what they find goes into the caller's error list.
std::vector<ContentRules::Entry>& ContentRules::Rules() {
    static std::vector<Entry> rules;
    return rules;
}

void ContentRules::Add(std::string name, SceneRule rule) {
    Rules().push_back({std::move(name), std::move(rule)});
}

void ContentRules::ClearForTests() {
    Rules().clear();
}

void ContentRules::Run(const SceneUnderCheck& scene, ContentErrors& errors) {
    for (const auto& e : Rules()) {
        // A rule that throws is a fault of the rule: the scene is named, and what the rule did
        // not reach is said to be unchecked (the exception's own text means nothing to a designer).
        try {
            e.rule(scene, errors);
        } catch (...) {
            errors.push_back({scene.tree.Path(), "", "", "",
                              "content rule \"" + e.name +
                                  "\" stopped before the end of this scene; what it did not reach is "
                                  "unchecked"});
        }
    }
}

std::vector<int> SceneUnderCheck::NodesWith(const std::string& typeName) const {
    std::vector<int> out;
    const auto& nodes = tree.Nodes();
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (ComponentOf(i, typeName)) out.push_back(i);
    }
    return out;
}

const ComponentNode* SceneUnderCheck::ComponentOf(int node, const std::string& typeName) const {
    // The index is not checked, so it must come from this tree. The first match in component order
    // wins.
    for (const auto& c : tree.Nodes()[node].components) {
        // A derived type counts as its bases too (a rule on "EnemyController" sees every enemy).
        for (const TypeInfo* t = c.type; t; t = t->base) {
            if (t->name == typeName) return &c;
        }
    }
    return nullptr;
}

const nlohmann::json* SceneUnderCheck::Field(const ComponentNode& c, const std::string& field) {
    const nlohmann::json* found = nullptr;
    for (const auto& f : c.fields) {
        if (f.name == field) found = f.value;
    }
    return found;
}

bool SceneUnderCheck::ActiveInHierarchy(int node) const {
    // Climbs until a parent index is negative, which marks a root. If node 4 sits under 1 and 1 is
    // inactive, the second step returns false.
    for (int n = node; n >= 0; n = tree.Nodes()[n].parent) {
        if (!tree.Nodes()[n].active) return false;
    }
    return true;
}

ContentError SceneUnderCheck::Error(int node, const std::string& component, const std::string& field,
                                    const std::string& message) const {
    // A negative node stands for the scene as a whole: the object path stays empty and is left out
    // of the error text.
    const std::string path = node >= 0 ? tree.NodePath(node) : std::string();
    return {tree.Path(), path, component, field, message};
}

}  // namespace engine
