// ObjectTemplate: paths in a tree ("Encounter 1/Zone") and back; looking up a node's components and fields.
#include "engine/data/ObjectTemplate.h"

#include <string_view>

#include "engine/data/TypeRegistry.h"

namespace engine {

const nlohmann::json* ComponentNode::Field(const std::string& field) const {
    const nlohmann::json* found = nullptr;
    for (const auto& f : fields) {
        if (f.name == field) found = f.value;
    }
    return found;
}

bool ComponentNode::ReadField(const FieldNode& f, void* object, ReadContext& ctx, std::string& error) const {
    // declaredBy is the type the field was found in, and its cast turns the object pointer into
    // the one this reader expects. A field without a binding goes to the lookup by name below.
    if (f.info) return f.info->read(f.declaredBy->cast(object), *f.value, ctx, error);
    return type->ReadField(object, std::string(f.name), *f.value, ctx, error);  // names the fields there are
}

ObjectNode::ObjectNode(const ObjectNode& other, std::pmr::memory_resource* arena)
    : name(other.name),
      tag(other.tag),
      active(other.active),
      position(other.position),
      rotation(other.rotation),
      scale(other.scale),
      parent(other.parent),
      children(other.children, arena),
      components(arena),
      file(other.file) {
    // The plain copy of a ComponentNode would put its field list in the default memory resource,
    // so each one goes through the constructor that takes the arena. Reserving first matters
    // because a monotonic arena does not reuse the blocks a growing vector leaves behind.
    components.reserve(other.components.size());
    for (const ComponentNode& c : other.components) components.emplace_back(c, arena);
}

const ComponentNode* ObjectNode::Component(const std::string& typeName) const {
    for (const auto& c : components) {
        if (c.type && c.type->IsA(typeName)) return &c;
    }
    return nullptr;
}

int ObjectTemplate::Resolve(int scope, const std::string& path, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    // Walked part by part without copying them; empty parts and "." stay where they are.
    int cur = scope;
    const std::string_view all(path);
    size_t start = 0;
    // The last part sets start to size + 1, which ends the loop. From scope -1, "Encounter 1/Zone"
    // takes the root "Encounter 1" and then its child "Zone".
    while (start <= all.size()) {
        size_t slash = all.find('/', start);
        if (slash == std::string_view::npos) slash = all.size();
        const std::string_view part = all.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        const std::span<const int> candidates =
            cur < 0 ? std::span<const int>(roots_)
                    : std::span<const int>(nodes_[static_cast<size_t>(cur)].children);
        int found = -1;
        for (int c : candidates) {
            if (nodes_[static_cast<size_t>(c)].name != part) continue;
            // Names are compared among the siblings of this step alone, so equal names elsewhere
            // in the tree do not matter.
            if (found >= 0) {
                if (ambiguous) *ambiguous = true;
                return -1;
            }
            found = c;
        }
        if (found < 0) return -1;
        cur = found;
    }
    return cur;  // "" names the scope itself (a template's root)
}

std::string ObjectTemplate::NodePath(int node) const {
    std::string path;
    // Climbs the parent links, putting each name in front; a node of -1 gives an empty text.
    for (int n = node; n >= 0; n = nodes_[static_cast<size_t>(n)].parent) {
        path = nodes_[static_cast<size_t>(n)].name + (path.empty() ? "" : "/" + path);
    }
    return path;
}

}  // namespace engine
