// ObjectTemplate: paths in a tree ("Encounter 1/Zone") and back; looking up a node's components and fields.
#include "engine/data/ObjectTemplate.h"

#include <sstream>

#include "engine/data/TypeRegistry.h"

namespace engine {

const nlohmann::json* ComponentNode::Field(const std::string& field) const {
    const nlohmann::json* found = nullptr;
    for (const auto& f : fields) {
        if (f.name == field) found = &f.value;
    }
    return found;
}

const ComponentNode* ObjectNode::Component(const std::string& typeName) const {
    for (const auto& c : components) {
        if (c.type && c.type->IsA(typeName)) return &c;
    }
    return nullptr;
}

int ObjectTemplate::Resolve(int scope, const std::string& path, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    std::vector<std::string> parts;
    std::string part;
    std::stringstream ss(path);
    while (std::getline(ss, part, '/')) {
        if (!part.empty() && part != ".") parts.push_back(part);
    }
    int cur = scope;
    if (parts.empty()) return scope;  // "" names the scope itself (a template's root)
    for (const auto& p : parts) {
        const std::vector<int>& candidates = cur < 0 ? roots_ : nodes_[static_cast<size_t>(cur)].children;
        int found = -1;
        for (int c : candidates) {
            if (nodes_[static_cast<size_t>(c)].name != p) continue;
            if (found >= 0) {
                if (ambiguous) *ambiguous = true;
                return -1;
            }
            found = c;
        }
        if (found < 0) return -1;
        cur = found;
    }
    return cur;
}

std::string ObjectTemplate::NodePath(int node) const {
    std::string path;
    for (int n = node; n >= 0; n = nodes_[static_cast<size_t>(n)].parent) {
        path = nodes_[static_cast<size_t>(n)].name + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace engine
