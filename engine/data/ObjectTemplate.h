// ObjectTemplate: a checked object tree read from a template or scene file, ready to be built
// any number of times. Nodes are stored flat in depth-first order (a parent before its
// children) so that template instances can be copied in with an index offset.
#pragma once

#include <memory>
#include <memory_resource>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Space.h"

namespace engine {

struct TypeInfo;
struct FieldInfo;
class ReadContext;
class SceneObject;
class Transform;
class Scene;
class ContentLibrary;

// One field value as written in a file. The name (the key in the file), the value and the file
// name belong to the tree that read them (a template's nodes copied into a scene keep pointing
// into the template, which the scene's tree holds on to), so copying a node copies no text. `scope` is the
// node that paths in it start from: -1 for the roots of a scene file, else the root node of the template the
// value came from.
struct FieldNode {
    std::string_view name;
    const nlohmann::json* value = nullptr;
    int scope = -1;
    const std::string* file = nullptr;  // where it was written, for errors
    // The bound field, found when the file was read; nullptr when the type has no such field.
    const FieldInfo* info = nullptr;
    const TypeInfo* declaredBy = nullptr;
};

// The lists of nodes live in their tree's arena (see ObjectTemplate), so that a tree is read and
// dropped without an allocation per list; a node is made or copied for a tree with its arena.
struct ComponentNode {
    const TypeInfo* type = nullptr;
    bool enabled = true;  // "enabled": false makes the component start disabled
    std::pmr::vector<FieldNode> fields;
    // Read and validated already, as part of a checked template, and not changed since.
    bool checked = false;

    explicit ComponentNode(std::pmr::memory_resource* arena) : fields(arena) {}
    ComponentNode(const ComponentNode& other, std::pmr::memory_resource* arena)
        : type(other.type), enabled(other.enabled), fields(other.fields, arena), checked(other.checked) {}

    // Reads one of its fields into `object` (a component of this type).
    bool ReadField(const FieldNode& f, void* object, ReadContext& ctx, std::string& error) const;

    // The value written for `field` (the last one when a template and its instance both set
    // it), or nullptr when the file leaves it at its default.
    const nlohmann::json* Field(const std::string& field) const;
};

struct ObjectNode {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation = IdentityQuat();
    Vec3 scale{1.0f};
    int parent = -1;
    std::pmr::vector<int> children;
    std::pmr::vector<ComponentNode> components;
    const std::string* file = nullptr;  // the file that declared the object (a tree's path, as for fields)

    explicit ObjectNode(std::pmr::memory_resource* arena) : children(arena), components(arena) {}
    // Copies every member by name (see ObjectTemplate.cpp): a member added here is added there.
    ObjectNode(const ObjectNode& other, std::pmr::memory_resource* arena);
    ObjectNode(ObjectNode&&) noexcept = default;
    ObjectNode& operator=(ObjectNode&&) noexcept = default;

    // The first component of the type or of a type derived from it, or nullptr.
    const ComponentNode* Component(const std::string& typeName) const;
};

class ObjectTemplate {
public:
    const std::string& Path() const { return path_; }
    const std::vector<ObjectNode>& Nodes() const { return nodes_; }
    // Root nodes (a template has one; a scene any number).
    const std::vector<int>& Roots() const { return roots_; }
    std::shared_ptr<ContentLibrary> Library() const { return library_.lock(); }
    bool IsScene() const { return isScene_; }
    // The node at a "/" path from a scope (see FieldNode), or -1 (and `ambiguous` set when two
    // siblings on the way have the name asked for).
    int Resolve(int scope, const std::string& path, bool* ambiguous = nullptr) const;
    // "Root/Child" of a node.
    std::string NodePath(int node) const;
    // How many levels of objects, template instances and referenced templates lie below the root.
    int Levels() const { return levels_; }

private:
    friend class ContentLibrary;
    friend class TemplateParser;
    // Holds the nodes' lists; declared first, so that it goes last.
    std::pmr::monotonic_buffer_resource arena_{4096};
    std::string path_;
    bool isScene_ = false;
    std::vector<ObjectNode> nodes_;
    std::vector<int> roots_;
    // Nesting levels below the root, objects, instances and referenced templates counted.
    int levels_ = 0;
    // The library that read the tree; its fields load their assets and templates from it.
    std::weak_ptr<ContentLibrary> library_;
    // The parsed file that the field values point into, and the templates whose nodes were
    // copied in (their values and file names are pointed to as well).
    std::shared_ptr<const nlohmann::json> document_;
    std::vector<std::shared_ptr<const ObjectTemplate>> uses_;
};

// Builds the template's objects (OnCreate/OnActivate after the whole tree exists). A template's root
// keeps its own position and rotation, as local placement under `parent` (or in the active scene).
SceneObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
SceneObject& Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);
// Builds every root of a checked scene tree into `scene` (used by scene loads).
void BuildSceneObjects(const ObjectTemplate& tree, Scene& scene);

}  // namespace engine
