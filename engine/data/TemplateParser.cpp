// TemplateParser: the object keys of content files, template instances and overrides.
#include "engine/data/TemplateParser.h"

#include <algorithm>
#include <set>

#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentText.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadChain.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

namespace {
// Turns parsed JSON into the flat node list of one tree. ParseTree checks the outer shape of the
// file and hands each top object to ParseObject, which appends a node and recurses into its
// children. An object with a "template" key goes to ParseInstance instead, which copies in the
// nodes of a loaded template and then lays placement, overrides and extra children over them, in
// that order. Problems are collected in a shared error list and parsing goes on, while limits on
// depth and object count are recorded on the load chain. Nodes refer to each other by index, since
// the list moves as it grows.
constexpr int kMaxDepth = kMaxContentDepth;

// The keys of one object of a file, found in one pass over it.
struct ObjectKeys {
    // Each pointer leads into the parsed file and stays null when the key is absent, so "not
    // given" and "given with a wrong type" can be told apart later.
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* active = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* templatePath = nullptr;
    const Json* overrides = nullptr;
    bool others = false;  // a key that no object has

    // Needs a JSON object: it.key() throws on the elements of a list, so the caller tests
    // is_object() first.
    explicit ObjectKeys(const Json& j) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const Json* v = &it.value();
            if (k == "name")
                name = v;
            else if (k == "tag")
                tag = v;
            else if (k == "active")
                active = v;
            else if (k == "position")
                position = v;
            else if (k == "rotation")
                rotation = v;
            else if (k == "scale")
                scale = v;
            else if (k == "components")
                components = v;
            else if (k == "children")
                children = v;
            else if (k == "template")
                templatePath = v;
            else if (k == "overrides")
                overrides = v;
            else
                others = true;
        }
    }
};

// Where an object sits in its file ("Root/Child"), for error messages: made into text only when
// one is given, so that a file without errors builds no path strings.
struct ObjectPath {
    // Links to the path one level up, which lives in a calling function's frame. A path is
    // therefore good only while that call runs and must not be stored.
    const ObjectPath* parent = nullptr;
    std::string_view name;  // empty at the top, above the roots

    // Recurses up to the top, whose empty text adds no slash: top, "Root", "Child" gives "" then
    // "Root" then "Root/Child".
    std::string Text() const {
        if (!parent) return std::string(name);
        std::string above = parent->Text();
        return above.empty() ? std::string(name) : above + "/" + std::string(name);
    }
};

// Reads a fixed-size number list of an object key (position, scale).
bool ReadVec3(const Json& j, Vec3& out, std::string& error) {
    // Passes the address of x as the start of three numbers, so Vec3 has to keep its three members
    // next to each other and in order.
    return ReadNumbers(j, &out.x, 3, 3, error);
}
}  // namespace

class TemplateParser {
public:
    // The deepest level starts at the chain's own level, so a scene with an empty object list
    // reports that level.
    TemplateParser(ContentLibrary& lib, ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain)
        : lib_(lib), tree_(tree), errors_(errors), chain_(chain), maxLevel_(chain.level) {}

    // The deepest nesting level the tree reached, templates it uses included.
    int MaxLevel() const { return maxLevel_; }

    // Appends the object `j` (and its subtree) under `parent`; returns its node index or -1.
    // `depth` is the nesting level, counted across the templates this file is used from.
    int ParseObject(const Json& j, int parent, const std::string& file, int scope,
                    const ObjectPath& parentPath, int depth) {
        // The object has no name to show yet, so the error names the place above it, or "(root)"
        // when there is nothing above.
        if (!j.is_object()) {
            const std::string where = parentPath.Text();
            Error(file, where.empty() ? "(root)" : where, "", "", "expected an object");
            return -1;
        }
        const ObjectKeys keys(j);
        // The name is a view of the string inside the parsed file, so no text is copied for an
        // object without errors.
        const ObjectPath path{&parentPath, keys.name && keys.name->is_string()
                                               ? std::string_view(keys.name->get_ref<const std::string&>())
                                               : std::string_view("(unnamed)")};
        // A level equal to kMaxDepth is still accepted. When this file is the only one in the
        // chain the depth is its own doing and becomes an ordinary error; otherwise the level also
        // counts the files that use it, so the chain is marked instead.
        if (depth > kMaxDepth) {
            if (chain_.files.size() > 1)
                chain_.MarkTooDeep("");
            else
                Error(file, path, "", "",
                      "objects are nested too deeply (more than " + std::to_string(kMaxDepth) + ")");
            return -1;
        }
        maxLevel_ = std::max(maxLevel_, depth);
        // Goes before the Fits test for one node, because an instance takes as many nodes as its
        // template has and ParseInstance tests that number itself.
        if (keys.templatePath) return ParseInstance(j, keys, parent, file, scope, parentPath, depth);
        if (!Fits(1, path, nullptr)) return -1;

        // "overrides" is collected by ObjectKeys but means nothing without a template, so it is
        // reported as unknown here. Objects with only ordinary keys skip the second pass and its
        // set lookups.
        if (keys.others || keys.overrides) {
            static const std::set<std::string> known = {"name",     "tag",   "active",     "position",
                                                        "rotation", "scale", "components", "children"};
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!known.count(it.key())) Error(file, path, "", "", "unknown key " + Quote(it.key()));
            }
        }
        ObjectNode node(&tree_.arena_);
        // Points to the path string rather than copying it, so that string has to outlive the
        // node.
        node.file = &file;
        node.parent = parent;
        // The default for an object without a usable name. Error paths show "(unnamed)" for a
        // missing name, not this text.
        node.name = "Object";
        ReadPlacement(keys, node, file, path);
        if (keys.components) {
            const Json& comps = *keys.components;
            if (!comps.is_array())
                Error(file, path, "", "components", "expected a list of components");
            else
                for (const auto& c : comps) ReadComponent(c, node, file, scope, path);
        }
        // The node goes in before its children, which need its index as their parent. This also
        // keeps parents ahead of children in the list, and BuildTree depends on that to find a
        // parent's object already made.
        int index = Append(std::move(node), parent);
        if (keys.children) {
            const Json& kids = *keys.children;
            if (!kids.is_array())
                Error(file, path, "", "children", "expected a list of objects");
            else
                for (const auto& k : kids) ParseObject(k, index, file, scope, path, depth + 1);
        }
        return index;
    }

    void Error(const std::string& file, const std::string& path, const std::string& comp,
               const std::string& field, const std::string& message) {
        // Only records the problem. The caller decides whether to skip a value, a component or the
        // whole object.
        errors_.push_back({file, path, comp, field, message});
    }
    void Error(const std::string& file, const ObjectPath& path, const std::string& comp,
               const std::string& field, const std::string& message) {
        Error(file, path.Text(), comp, field, message);
    }

private:
    // Writes only the keys that are present. That lets it serve both a new node, which keeps its
    // defaults, and the copied root of an instance, which keeps the template's values.
    void ReadPlacement(const ObjectKeys& j, ObjectNode& node, const std::string& file,
                       const ObjectPath& path) {
        std::string e;
        if (j.name) {
            if (j.name->is_string() && !j.name->get_ref<const std::string&>().empty())
                node.name = j.name->get_ref<const std::string&>();
            else
                Error(file, path, "", "name", "expected a non-empty text");
        }
        if (j.tag) {
            if (j.tag->is_string())
                node.tag = j.tag->get_ref<const std::string&>();
            else
                Error(file, path, "", "tag", "expected a text");
        }
        if (j.active) {
            if (j.active->is_boolean())
                node.active = j.active->get<bool>();
            else
                Error(file, path, "", "active", "expected true or false");
        }
        if (j.position && !ReadVec3(*j.position, node.position, e)) Error(file, path, "", "position", e);
        if (j.rotation) {
            // Read into a local first: the file holds angles and the node a quaternion, and a
            // failed read leaves the node's rotation as it was.
            Vec3 euler;
            if (ReadEuler(*j.rotation, euler, e))
                node.rotation = EulerToQuat(euler);
            else
                Error(file, path, "", "rotation", e);
        }
        if (j.scale && !ReadVec3(*j.scale, node.scale, e)) Error(file, path, "", "scale", e);
    }

    void ReadComponent(const Json& c, ObjectNode& node, const std::string& file, int scope,
                       const ObjectPath& path) {
        const auto typeKey = c.find("type");  // end() for anything but an object
        if (typeKey == c.end() || !typeKey->is_string()) {
            Error(file, path, "", "components", "each component is an object with a \"type\"");
            return;
        }
        const std::string& typeName = typeKey->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        // Asset types are found in the same registry, so a known name is not enough: an asset type
        // is refused as a component too.
        if (!type || type->isAsset) {
            Error(file, path, typeName, "",
                  "unknown component type (types: " + JoinNames(TypeRegistry::Instance().Names(false)) +
                      "; types are registered at start-up by RegisterEngineTypes and the game's type "
                      "registration)");
            return;
        }
        ComponentNode cn(&tree_.arena_);
        cn.type = type;
        // One key is the "type" found above, so the size is at least 1 and the subtraction cannot
        // wrap around.
        cn.fields.reserve(c.size() - 1);
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            // Goes straight to the node's switch and never becomes a field, so the type is not
            // asked for a field of that name.
            if (it.key() == "enabled") {
                ReadEnabled(it.value(), cn, file, path);
                continue;
            }
            // Drops only the value that nests too deeply; the component and its other fields are
            // kept, so their errors can still be found.
            if (NestsDeeperThan(it.value(), kMaxDepth)) {
                Error(file, path, typeName, it.key(), ValueTooDeepText());
                continue;
            }
            cn.fields.push_back(MakeField(*type, it.key(), it.value(), scope, file));
        }
        node.components.push_back(std::move(cn));
    }

    // `value` and `file` stay where they are: in the parsed file and the tree's path.
    static FieldNode MakeField(const TypeInfo& type, const std::string& name, const Json& value, int scope,
                               const std::string& file) {
        FieldNode f{name, &value, scope, &file};
        // The result is stored without a test, so a field the type does not have raises no error
        // at this point.
        f.info = type.FindField(name, &f.declaredBy);
        return f;
    }

    // Every component has an enabled switch, whatever fields its type declares.
    void ReadEnabled(const Json& v, ComponentNode& cn, const std::string& file, const ObjectPath& path) {
        if (v.is_boolean())
            cn.enabled = v.get<bool>();
        else
            Error(file, path, cn.type->name, "enabled", "expected true or false");
    }

    // Whether `more` nodes fit under the bound on objects; the first time they do not, the
    // chain is over its limit (see LoadChain::MarkTooMany).
    bool Fits(size_t more, const ObjectPath& path, const std::string* templatePath) {
        // Called before anything is appended, so a template that does not fit is left out whole
        // rather than copied in part. Exactly kMaxContentObjects nodes still fit. `templatePath`
        // is null for a plain object and only changes the wording.
        const size_t have = tree_.nodes_.size();
        if (have + more <= kMaxContentObjects) return true;
        if (templatePath)
            chain_.MarkTooMany(path.Text(), "template",
                               "an instance of " + Quote(*templatePath) + " (" + std::to_string(more) +
                                   " objects) comes on top of " + std::to_string(have));
        else
            chain_.MarkTooMany(path.Text(), "", "this object comes on top of " + std::to_string(have));
        return false;
    }

    // Room for `more` nodes, growing by doubling at least, so that a scene of many template
    // instances moves its nodes a few times only.
    void MakeRoom(size_t more) {
        auto& nodes = tree_.nodes_;
        // With 100 nodes in a capacity of 100, room for 3 more reserves max(103, 200) = 200.
        // Reserving just 103 would move the whole list again at the next small instance.
        // References to nodes do not survive this call.
        if (nodes.size() + more > nodes.capacity())
            nodes.reserve(std::max(nodes.size() + more, 2 * nodes.capacity()));
    }

    // The index is the size before the push. A negative parent makes the node a root; any other
    // parent must already be in the list.
    int Append(ObjectNode node, int parent) {
        int index = static_cast<int>(tree_.nodes_.size());
        MakeRoom(1);
        tree_.nodes_.push_back(std::move(node));
        if (parent >= 0)
            tree_.nodes_[static_cast<size_t>(parent)].children.push_back(index);
        else
            tree_.roots_.push_back(index);
        return index;
    }

    int ParseInstance(const Json& j, const ObjectKeys& keys, int parent, const std::string& file, int scope,
                      const ObjectPath& parentPath, int depth) {
        // A provisional name for early errors. It is replaced once the template is loaded and its
        // root's name is known.
        ObjectPath path{&parentPath, keys.name && keys.name->is_string()
                                         ? std::string_view(keys.name->get_ref<const std::string&>())
                                         : std::string_view("(instance)")};
        // The counterpart of the test in ParseObject: "components" is a collected key but is not
        // accepted on an instance, whose components are changed through "overrides".
        if (keys.others || keys.components) {
            static const std::set<std::string> known = {"template", "name",      "tag",
                                                        "active",   "position",  "rotation",
                                                        "scale",    "overrides", "children"};
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (!known.count(it.key())) Error(file, path, "", "", "unknown key " + Quote(it.key()));
            }
        }
        if (!keys.templatePath->is_string()) {
            Error(file, path, "", "template", "expected the content path of a template");
            return -1;
        }
        const std::string& tpath = keys.templatePath->get_ref<const std::string&>();
        // The limit is already recorded, so no further template is loaded and no second error is
        // added.
        if (chain_.overLimit) return -1;
        ContentErrors inner;
        // The template starts one level below the instance, so every nested use of a template
        // costs a level. Its errors go to a separate list, to be ordered below.
        auto tmpl = lib_.LoadTree(tpath, false, depth + 1, inner, chain_);
        if (!tmpl) {
            if (!chain_.overLimit) {  // this instance's error first, then the template's others
                ContentErrors others;
                Error(file, path, "", "template", CannotUse("template", tpath, inner, &others));
                errors_.insert(errors_.end(), others.begin(), others.end());
            } else if (chain_.placeOpen && chain_.files.size() == 1) {
                chain_.overLimit->objectPath = path.Text();  // where the expansion starts
                chain_.overLimit->field = "template";
                chain_.placeOpen = false;
            }
            return -1;
        }
        // An instance at level 3 whose template has Levels() of 2 reaches 3 + 1 + 2 = 6, and that
        // sum is compared with the limit.
        if (depth + 1 + tmpl->Levels() > kMaxDepth) {  // a cached template that does not fit here
            chain_.MarkTooDeep(tpath);
            return -1;
        }
        if (!Fits(tmpl->nodes_.size(), path, &tpath)) return -1;
        maxLevel_ = std::max(maxLevel_, depth + 1 + tmpl->Levels());
        // Copy the template's nodes in, shifted; its root becomes this object. Its components
        // were checked with the template, unless children added here could change what its
        // paths resolve to.
        const bool addsChildren = keys.children && keys.children->is_array() && !keys.children->empty();
        // The shift from template indices to tree indices. With 5 nodes already here, template
        // nodes 0, 1, 2 become 5, 6, 7. It has to be taken before the first copy is added.
        const int base = static_cast<int>(tree_.nodes_.size());
        const int root = base + tmpl->roots_.front();
        MakeRoom(tmpl->nodes_.size());
        for (const ObjectNode& src : tmpl->nodes_) {
            // Copies into this tree's arena, so the changes below and the overrides never reach
            // the loaded template, which other instances may share.
            ObjectNode n(src, &tree_.arena_);
            // With a base of 5, a parent of 1 becomes 6, while the template's root (parent -1)
            // gets the parent of the instance.
            n.parent = n.parent >= 0 ? n.parent + base : parent;
            for (int& c : n.children) c += base;
            for (auto& comp : n.components) {
                // Reference paths in the template must keep starting inside this copy: scope 0
                // becomes 5 with a base of 5, and a scope of -1 becomes the copied root.
                for (auto& f : comp.fields) f.scope = f.scope >= 0 ? f.scope + base : root;
                if (addsChildren) comp.checked = false;
            }
            tree_.nodes_.push_back(std::move(n));
        }
        // Links only the copied root to its parent; the links below it came along with the copies
        // and were shifted above.
        if (parent >= 0)
            tree_.nodes_[static_cast<size_t>(parent)].children.push_back(root);
        else
            tree_.roots_.push_back(root);

        tree_.uses_.push_back(tmpl);  // its values are pointed to, not copied
        // The root already holds the template's values, so this must follow the copy: a key given
        // on the instance wins, and a missing one leaves the template's value.
        ReadPlacement(keys, tree_.nodes_[static_cast<size_t>(root)], file, path);
        // The name it goes by now: its own, or else the template's (which outlives this parse,
        // where the node's may move as nodes are added).
        std::string_view ownName;
        if (keys.name && keys.name->is_string()) ownName = keys.name->get_ref<const std::string&>();
        path.name = ownName.empty()
                        ? std::string_view(tmpl->nodes_[static_cast<size_t>(tmpl->roots_.front())].name)
                        : ownName;

        // Overrides run before the instance's own children are added, so their paths can reach
        // only nodes that came from the template, and an added child cannot make such a path
        // ambiguous. They use the scope of this file, not the template's, so a reference written
        // in an override starts from the file it is written in.
        if (keys.overrides) ApplyOverrides(*keys.overrides, root, file, scope, path);
        if (keys.children) {
            if (!keys.children->is_array())
                Error(file, path, "", "children", "expected a list of objects");
            else
                for (const auto& k : *keys.children) ParseObject(k, root, file, scope, path, depth + 1);
        }
        return root;
    }

    // "overrides": { "Child/Type": { "field": value } }; the type alone means the instance's root.
    void ApplyOverrides(const Json& o, int root, const std::string& file, int scope, const ObjectPath& path) {
        if (!o.is_object()) {
            Error(file, path, "", "overrides",
                  "expected an object of \"[child path/]Component\": { field: value }");
            return;
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            std::string key = it.key();
            // Splits at the last slash: "Arm/Hand/Light" gives the child path "Arm/Hand" and the
            // type "Light", while "Light" alone gives an empty child path.
            size_t slash = key.rfind('/');
            std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
            std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
            bool ambiguous = false;
            int target = tree_.Resolve(root, childPath, &ambiguous);
            // Views `childPath`, so it is valid for this turn of the loop only. The child path
            // counts as one name, slashes included.
            const ObjectPath targetPath = childPath.empty() ? path : ObjectPath{&path, childPath};
            if (target < 0) {
                Error(file, targetPath, typeName, "",
                      ambiguous
                          ? "override path " + Quote(childPath) +
                                " is ambiguous: two objects share a name on the way"
                          : "override path " + Quote(childPath) + " resolves to nothing in the template");
                continue;
            }
            ComponentNode* comp = nullptr;
            for (auto& c : tree_.nodes_[static_cast<size_t>(target)].components) {
                // IsA also accepts the name of a base type, and the first match in component order
                // wins; later components that match are not touched.
                if (c.type->IsA(typeName)) {
                    comp = &c;
                    break;
                }
            }
            if (!comp) {
                Error(file, targetPath, typeName, "",
                      "the template object has no such component to override");
                continue;
            }
            if (!it.value().is_object()) {
                Error(file, targetPath, typeName, "", "expected an object of field values");
                continue;
            }
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                // Sets the switch without clearing `checked`, since no field value changes.
                if (f.key() == "enabled") {
                    ReadEnabled(f.value(), *comp, file, targetPath);
                    continue;
                }
                if (NestsDeeperThan(f.value(), kMaxDepth)) {
                    Error(file, targetPath, typeName, f.key(), ValueTooDeepText());
                    continue;
                }
                // The template's check no longer covers this component, so CheckTree must read its
                // fields and validate it again with the new value.
                comp->checked = false;
                // Looks the field up in the component's actual type, so an override addressed by a
                // base type can still set fields of the derived one.
                FieldNode value = MakeField(*comp->type, f.key(), f.value(), scope, file);
                auto existing = std::find_if(comp->fields.begin(), comp->fields.end(),
                                             [&](const FieldNode& x) { return x.name == f.key(); });
                // Replaces the value in place, so a field name keeps a single entry. If the old
                // entry stayed, BuildTree would read both, and a reference in the old value would
                // still be resolved and applied.
                if (existing != comp->fields.end())
                    *existing = std::move(value);
                else
                    comp->fields.push_back(std::move(value));
            }
        }
    }

    ContentLibrary& lib_;
    ObjectTemplate& tree_;
    ContentErrors& errors_;
    LoadChain& chain_;
    // Only rises, as objects and instances are accepted; ParseTree returns it at the end.
    int maxLevel_;
};

int ParseTree(ContentLibrary& lib, ObjectTemplate& tree, const Json& j, bool scene, ContentErrors& errors,
              LoadChain& chain) {
    // A reference to the tree's own string, not a copy: nodes and fields of this file keep its
    // address.
    const std::string& path = tree.Path();
    TemplateParser parser(lib, tree, errors, chain);
    if (scene) {
        // The order matters: operator[] on a const object needs the key to exist, so contains()
        // has to come first.
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            errors.push_back({path, "", "", "", "a scene file is an object with a list \"objects\""});
        } else {
            for (auto it = j.begin(); it != j.end(); ++it) {
                // An unknown key is reported but does not stop the objects from being parsed.
                if (it.key() != "objects")
                    errors.push_back({path, "", "", "", "unknown key " + Quote(it.key())});
            }
            const ObjectPath top;
            // Parent -1 makes each object a root, and scope -1 says that references start from no
            // single node. A template passes scope 0 below, the index its first node gets.
            for (const auto& o : j["objects"]) parser.ParseObject(o, -1, path, -1, top, chain.level);
        }
    } else {
        if (!j.is_object())
            errors.push_back({path, "", "", "", "a template file is one object"});
        else
            parser.ParseObject(j, -1, path, 0, ObjectPath{}, chain.level);
    }
    return parser.MaxLevel();
}

}  // namespace engine
