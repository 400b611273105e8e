// ContentLibrary: parsing, checking and caching of content files.
// A tree is checked by building stand-in components off the main thread and reading every field
// into them; building on the main thread repeats the reads into the real components.
#include "engine/data/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ContentRules.h"
#include "engine/data/LoadChain.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr int kMaxDepth = kMaxContentDepth;

const std::string kValueTooDeep =
    "the value is nested too deeply (more than " + std::to_string(kMaxContentDepth) + " levels)";

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Why a referenced asset or template cannot be used: its first error; the others go to `more`.
std::string CannotUse(const char* kind, const std::string& path, const ContentErrors& inner, ContentErrors* more) {
    if (more) more->insert(more->end(), inner.begin() + (inner.empty() ? 0 : 1), inner.end());
    return std::string(kind) + " " + Quote(path) + " cannot be used: " +
           (inner.empty() ? std::string("it has errors") : inner.front().Text());
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "none" : s;
}

// Reads a fixed-size number list of an object key (position, rotation, scale).
bool ReadVec3(const Json& j, Vec3& out, std::string& error) { return ReadNumbers(j, &out.x, 3, 3, error); }
}  // namespace

bool NestsDeeperThan(const Json& value, int limit) {
    std::vector<std::pair<const Json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (depth >= limit) return true;
        for (const Json& child : *v) open.push_back({&child, depth + 1});
    }
    return false;
}

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::out_of_range& e) {
        error = std::string("a number is out of range (") + e.what() + ")";
        return false;
    } catch (const Json::parse_error& e) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i < text.size() && i + 1 < e.byte; ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        auto pos = what.find("syntax error");
        std::string syntax = pos == std::string::npos ? std::string("not valid JSON") : what.substr(pos);
        if (syntax.size() > 200) syntax = syntax.substr(0, 200) + "...";  // it quotes what it read
        error = "line " + std::to_string(line) + " column " + std::to_string(col) + ": " + syntax;
        return false;
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Paths in trees.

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

// ---------------------------------------------------------------------------------------------
// Parsing object trees.

class TemplateParser {
public:
    TemplateParser(ContentLibrary& lib, ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain)
        : lib_(lib), tree_(tree), errors_(errors), chain_(chain), maxLevel_(chain.level) {}

    // The deepest nesting level the tree reached, templates it uses included.
    int MaxLevel() const { return maxLevel_; }

    // Appends the object `j` (and its subtree) under `parent`; returns its node index or -1.
    // `depth` is the nesting level, counted across the templates this file is used from.
    int ParseObject(const Json& j, int parent, const std::string& file, int scope, const std::string& parentPath,
                    int depth) {
        std::string fallbackName = j.is_object() && j.contains("name") && j["name"].is_string()
                                       ? j["name"].get<std::string>()
                                       : std::string("(unnamed)");
        std::string path = parentPath.empty() ? fallbackName : parentPath + "/" + fallbackName;
        if (!j.is_object()) {
            Error(file, parentPath.empty() ? "(root)" : parentPath, "", "", "expected an object");
            return -1;
        }
        if (depth > kMaxDepth) {
            if (chain_.files.size() > 1) chain_.MarkTooDeep("");
            else Error(file, path, "", "", "objects are nested too deeply (more than " + std::to_string(kMaxDepth) + ")");
            return -1;
        }
        maxLevel_ = std::max(maxLevel_, depth);
        if (j.contains("template")) return ParseInstance(j, parent, file, scope, parentPath, depth);

        static const std::set<std::string> keys = {"name", "tag", "active", "position", "rotation", "scale",
                                                   "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!keys.count(it.key())) Error(file, path, "", "", "unknown key " + Quote(it.key()));
        }
        ObjectNode node;
        node.file = file;
        node.parent = parent;
        node.name = "Object";
        ReadPlacement(j, node, file, path);
        if (j.contains("components")) {
            const Json& comps = j["components"];
            if (!comps.is_array()) Error(file, path, "", "components", "expected a list of components");
            else
                for (const auto& c : comps) ReadComponent(c, node, file, scope, path);
        }
        int index = Append(std::move(node), parent);
        if (j.contains("children")) {
            const Json& kids = j["children"];
            if (!kids.is_array()) Error(file, path, "", "children", "expected a list of objects");
            else
                for (const auto& k : kids) ParseObject(k, index, file, scope, path, depth + 1);
        }
        return index;
    }

    void Error(const std::string& file, const std::string& path, const std::string& comp, const std::string& field,
               const std::string& message) {
        errors_.push_back({file, path, comp, field, message});
    }

private:
    void ReadPlacement(const Json& j, ObjectNode& node, const std::string& file, const std::string& path) {
        std::string e;
        if (j.contains("name")) {
            if (j["name"].is_string() && !j["name"].get<std::string>().empty()) node.name = j["name"];
            else Error(file, path, "", "name", "expected a non-empty text");
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string()) node.tag = j["tag"];
            else Error(file, path, "", "tag", "expected a text");
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean()) node.active = j["active"];
            else Error(file, path, "", "active", "expected true or false");
        }
        if (j.contains("position") && !ReadVec3(j["position"], node.position, e)) Error(file, path, "", "position", e);
        if (j.contains("rotation")) {
            Vec3 euler;
            if (ReadEuler(j["rotation"], euler, e)) node.rotation = EulerToQuat(euler);
            else Error(file, path, "", "rotation", e);
        }
        if (j.contains("scale") && !ReadVec3(j["scale"], node.scale, e)) Error(file, path, "", "scale", e);
    }

    void ReadComponent(const Json& c, ObjectNode& node, const std::string& file, int scope, const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error(file, path, "", "components", "each component is an object with a \"type\"");
            return;
        }
        std::string typeName = c["type"];
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
        if (!type || type->isAsset) {
            Error(file, path, typeName, "",
                  "unknown component type (types: " + JoinNames(TypeRegistry::Instance().Names(false)) +
                      "; types are registered at start-up by RegisterEngineTypes and the game's type registration)");
            return;
        }
        ComponentNode cn;
        cn.type = type;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                ReadEnabled(it.value(), cn, file, path);
                continue;
            }
            if (NestsDeeperThan(it.value(), kMaxDepth)) {
                Error(file, path, typeName, it.key(), kValueTooDeep);
                continue;
            }
            cn.fields.push_back({it.key(), it.value(), scope, file});
        }
        node.components.push_back(std::move(cn));
    }

    // Every component has an enabled switch, whatever fields its type declares.
    void ReadEnabled(const Json& v, ComponentNode& cn, const std::string& file, const std::string& path) {
        if (v.is_boolean()) cn.enabled = v.get<bool>();
        else Error(file, path, cn.type->name, "enabled", "expected true or false");
    }

    int Append(ObjectNode node, int parent) {
        int index = static_cast<int>(tree_.nodes_.size());
        tree_.nodes_.push_back(std::move(node));
        if (parent >= 0) tree_.nodes_[static_cast<size_t>(parent)].children.push_back(index);
        else tree_.roots_.push_back(index);
        return index;
    }

    int ParseInstance(const Json& j, int parent, const std::string& file, int scope, const std::string& parentPath,
                      int depth) {
        static const std::set<std::string> keys = {"template", "name", "tag", "active", "position",
                                                   "rotation", "scale", "overrides", "children"};
        std::string label = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "(instance)";
        std::string path = parentPath.empty() ? label : parentPath + "/" + label;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!keys.count(it.key())) Error(file, path, "", "", "unknown key " + Quote(it.key()));
        }
        if (!j["template"].is_string()) {
            Error(file, path, "", "template", "expected the content path of a template");
            return -1;
        }
        std::string tpath = j["template"];
        if (chain_.tooDeep) return -1;
        ContentErrors inner;
        auto tmpl = lib_.LoadTree(tpath, false, depth + 1, inner, chain_);
        if (!tmpl) {
            if (!chain_.tooDeep) Error(file, path, "", "template", CannotUse("template", tpath, inner, &errors_));
            return -1;
        }
        if (depth + 1 + tmpl->Levels() > kMaxDepth) {  // a cached template that does not fit here
            chain_.MarkTooDeep(tpath);
            return -1;
        }
        maxLevel_ = std::max(maxLevel_, depth + 1 + tmpl->Levels());
        // Copy the template's nodes in, shifted; its root becomes this object. Its components
        // were checked with the template, unless children added here could change what its
        // paths resolve to.
        const bool addsChildren = j.contains("children") && j["children"].is_array() && !j["children"].empty();
        const int base = static_cast<int>(tree_.nodes_.size());
        const int root = base + tmpl->roots_.front();
        for (const ObjectNode& src : tmpl->nodes_) {
            ObjectNode n = src;
            n.parent = n.parent >= 0 ? n.parent + base : parent;
            for (int& c : n.children) c += base;
            for (auto& comp : n.components) {
                for (auto& f : comp.fields) f.scope = f.scope >= 0 ? f.scope + base : root;
                if (addsChildren) comp.checked = false;
            }
            tree_.nodes_.push_back(std::move(n));
        }
        if (parent >= 0) tree_.nodes_[static_cast<size_t>(parent)].children.push_back(root);
        else tree_.roots_.push_back(root);

        ObjectNode& r = tree_.nodes_[static_cast<size_t>(root)];
        std::string placementPath = path;
        ObjectNode placed = r;
        ReadPlacement(j, placed, file, placementPath);
        r.name = placed.name;
        r.tag = placed.tag;
        r.active = placed.active;
        r.position = placed.position;
        r.rotation = placed.rotation;
        r.scale = placed.scale;
        path = parentPath.empty() ? r.name : parentPath + "/" + r.name;

        if (j.contains("overrides")) ApplyOverrides(j["overrides"], root, file, scope, path);
        if (j.contains("children")) {
            if (!j["children"].is_array()) Error(file, path, "", "children", "expected a list of objects");
            else
                for (const auto& k : j["children"]) ParseObject(k, root, file, scope, path, depth + 1);
        }
        return root;
    }

    // "overrides": { "Child/Type": { "field": value } }; the type alone means the instance's root.
    void ApplyOverrides(const Json& o, int root, const std::string& file, int scope, const std::string& path) {
        if (!o.is_object()) {
            Error(file, path, "", "overrides", "expected an object of \"[child path/]Component\": { field: value }");
            return;
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            std::string key = it.key();
            size_t slash = key.rfind('/');
            std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
            std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
            bool ambiguous = false;
            int target = tree_.Resolve(root, childPath, &ambiguous);
            std::string targetPath = childPath.empty() ? path : path + "/" + childPath;
            if (target < 0) {
                Error(file, targetPath, typeName, "",
                      ambiguous ? "override path " + Quote(childPath) + " is ambiguous: two objects share a name on the way"
                                : "override path " + Quote(childPath) + " resolves to nothing in the template");
                continue;
            }
            ComponentNode* comp = nullptr;
            for (auto& c : tree_.nodes_[static_cast<size_t>(target)].components) {
                if (c.type->IsA(typeName)) {
                    comp = &c;
                    break;
                }
            }
            if (!comp) {
                Error(file, targetPath, typeName, "", "the template object has no such component to override");
                continue;
            }
            if (!it.value().is_object()) {
                Error(file, targetPath, typeName, "", "expected an object of field values");
                continue;
            }
            for (auto f = it.value().begin(); f != it.value().end(); ++f) {
                if (f.key() == "enabled") {
                    ReadEnabled(f.value(), *comp, file, targetPath);
                    continue;
                }
                if (NestsDeeperThan(f.value(), kMaxDepth)) {
                    Error(file, targetPath, typeName, f.key(), kValueTooDeep);
                    continue;
                }
                comp->checked = false;
                FieldNode value{f.key(), f.value(), scope, file};
                auto existing = std::find_if(comp->fields.begin(), comp->fields.end(),
                                             [&](const FieldNode& x) { return x.name == f.key(); });
                if (existing != comp->fields.end()) *existing = std::move(value);
                else comp->fields.push_back(std::move(value));
            }
        }
    }

    ContentLibrary& lib_;
    ObjectTemplate& tree_;
    ContentErrors& errors_;
    LoadChain& chain_;
    int maxLevel_;
};

// ---------------------------------------------------------------------------------------------
// Checking a tree with stand-in components, and building it for real.

// Assets and templates load through the library (cached); errors beyond the first go to `more`.
// While a file is checked, its loads continue the file's chain one level below its root.
class LibraryContext : public ReadContext {
public:
    LibraryContext(ContentLibrary* lib, ContentErrors* more, LoadChain* chain = nullptr)
        : lib_(lib), more_(more), chain_(chain), level_(chain ? chain->level : 0), maxLevel(level_) {}
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string& error) override {
        if (!lib_) return (error = "the content library is gone", nullptr);
        ContentErrors inner;
        auto a = chain_ ? lib_->LoadAssetImpl(path, inner, *chain_) : lib_->LoadAsset(path, inner);
        if (!a) error = CannotUse("asset", path, inner, more_);
        return a;
    }
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path, std::string& error) override {
        if (!lib_) return (error = "the content library is gone", nullptr);
        ContentErrors inner;
        auto t = chain_ ? lib_->LoadTree(path, false, level_ + 1, inner, *chain_) : lib_->LoadTemplate(path, inner);
        if (t && chain_) {
            if (level_ + 1 + t->Levels() > kMaxDepth) {
                chain_->MarkTooDeep(path);
                t = nullptr;
            } else {
                maxLevel = std::max(maxLevel, level_ + 1 + t->Levels());
            }
        }
        if (!t) error = CannotUse("template", path, inner, more_);
        return t;
    }
    bool TooDeep() const { return chain_ && chain_->tooDeep; }

private:
    ContentLibrary* lib_;
    ContentErrors* more_;
    LoadChain* chain_;
    int level_;

public:
    int maxLevel;  // the deepest level the templates loaded here reach
};

namespace {

class CheckContext : public LibraryContext {
public:
    CheckContext(ContentLibrary& lib, const ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain)
        : LibraryContext(&lib, &errors, &chain), tree_(tree), standIns_(tree.Nodes().size()),
          made_(tree.Nodes().size(), false) {}

    int scope = -1;

    // Stand-ins of a node's components, made when first needed: a tree built mostly from
    // checked templates reads and refers to only a few of its nodes.
    const std::vector<std::unique_ptr<Component>>& StandIns(size_t node) {
        if (!made_[node]) {
            made_[node] = true;
            for (const auto& c : tree_.Nodes()[node].components) standIns_[node].push_back(c.type->makeComponent());
        }
        return standIns_[node];
    }

    bool Reference(const std::string& path, ApplyReference apply, std::string& error) override {
        bool ambiguous = false;
        int target = tree_.Resolve(scope, path, &ambiguous);
        if (ambiguous) {
            error = Quote(path) + " is ambiguous: two objects share a name on the way";
            return false;
        }
        if (target < 0) {
            error = Quote(path) + " resolves to nothing";
            return false;
        }
        std::vector<Component*> comps;
        for (const auto& c : StandIns(static_cast<size_t>(target))) comps.push_back(c.get());
        if (!apply(nullptr, comps, error)) {
            error = Quote(path) + ": " + error;
            return false;
        }
        return true;
    }

private:
    const ObjectTemplate& tree_;
    std::vector<std::vector<std::unique_ptr<Component>>> standIns_;
    std::vector<bool> made_;
};

// Reads every field of the components not checked before into stand-ins and validates them.
// Returns the deepest level the templates that the fields load reach.
int CheckTree(ContentLibrary& lib, const ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain) {
    const auto& nodes = tree.Nodes();
    CheckContext ctx(lib, tree, errors, chain);
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::string path;  // made only for a node that is checked
        for (size_t k = 0; k < nodes[i].components.size(); ++k) {
            const ComponentNode& cn = nodes[i].components[k];
            if (cn.checked) continue;
            if (ctx.TooDeep()) return ctx.maxLevel;
            if (path.empty()) path = tree.NodePath(static_cast<int>(i));
            Component* standIn = ctx.StandIns(i)[k].get();
            for (const FieldNode& f : cn.fields) {
                const TypeInfo* declaredBy = nullptr;
                const FieldInfo* info = cn.type->FindField(f.name, &declaredBy);
                if (!info) {
                    errors.push_back({f.file, path, cn.type->name, f.name,
                                      "unknown field (fields: " + JoinNames(cn.type->FieldNames()) + ")"});
                    continue;
                }
                ctx.scope = f.scope;
                std::string error;
                if (!info->read(declaredBy->cast(standIn), f.value, ctx, error) && !ctx.TooDeep())
                    errors.push_back({f.file, path, cn.type->name, f.name, error});
            }
            if (ctx.TooDeep()) return ctx.maxLevel;
            FieldErrors fe;
            cn.type->Validate(standIn, fe);
            for (const auto& e : fe.All()) errors.push_back({nodes[i].file, path, cn.type->name, e.field, e.message});
        }
    }
    return ctx.maxLevel;
}

// Assets and templates were loaded (and cached) when the tree was checked.
class BuildContext : public LibraryContext {
public:
    struct Deferred {
        int node;
        ApplyReference apply;
        std::string path;
    };
    BuildContext(const ObjectTemplate& tree, ContentLibrary* lib) : LibraryContext(lib, nullptr), tree_(tree) {}
    int scope = -1;
    std::vector<Deferred> deferred;

    bool Reference(const std::string& path, ApplyReference apply, std::string& error) override {
        int target = tree_.Resolve(scope, path);
        if (target < 0) {
            error = Quote(path) + " resolves to nothing";
            return false;
        }
        deferred.push_back({target, std::move(apply), path});
        return true;
    }

private:
    const ObjectTemplate& tree_;
};

}  // namespace

static SceneObject& BuildTree(const ObjectTemplate& tree, Transform* parent, Scene* scene, const Vec3* position,
                              const Quat* rotation) {
    World& world = *World::Current();
    std::shared_ptr<ContentLibrary> lib = tree.Library();
    const auto& nodes = tree.Nodes();
    std::vector<SceneObject*> objects(nodes.size(), nullptr);
    BuildContext ctx(tree, lib.get());
    World::ConstructionScope scope(world, scene);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ObjectNode& n = nodes[i];
        Transform* p = n.parent >= 0 ? &objects[static_cast<size_t>(n.parent)]->GetTransform() : parent;
        SceneObject& o = world.CreateObject(n.name, p);
        o.SetTag(n.tag);
        Transform& t = o.GetTransform();
        bool isRoot = n.parent < 0;
        t.SetLocalPosition(isRoot && position ? *position : n.position);
        t.SetLocalRotation(isRoot && rotation ? *rotation : n.rotation);
        t.SetLocalScale(n.scale);
        if (!n.active) o.SetActive(false);
        objects[i] = &o;
        for (const ComponentNode& cn : n.components) {
            std::unique_ptr<Component> c = cn.type->makeComponent();
            c->SetRegisteredName(cn.type->name.c_str());
            if (!cn.enabled) c->SetEnabled(false);
            for (const FieldNode& f : cn.fields) {
                const TypeInfo* declaredBy = nullptr;
                const FieldInfo* info = cn.type->FindField(f.name, &declaredBy);
                if (!info) continue;
                ctx.scope = f.scope;
                std::string error;
                if (!info->read(declaredBy->cast(c.get()), f.value, ctx, error))
                    Log::Error(f.file + ": " + tree.NodePath(static_cast<int>(i)) + ": " + cn.type->name + "." + f.name +
                               ": " + error);
            }
            o.AddComponent(std::move(c));
        }
    }
    for (auto& d : ctx.deferred) {
        SceneObject* target = objects[static_cast<size_t>(d.node)];
        std::vector<Component*> comps;
        for (const auto& c : target->Components()) comps.push_back(c.get());
        std::string error;
        if (!d.apply(target, comps, error)) Log::Error(tree.Path() + ": reference " + Quote(d.path) + ": " + error);
    }
    return *objects[static_cast<size_t>(tree.Roots().empty() ? 0 : tree.Roots().front())];
}

SceneObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    return BuildTree(tmpl, parent, nullptr, nullptr, nullptr);
}

SceneObject& Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    return BuildTree(tmpl, parent, nullptr, &position, &rotation);
}

void BuildSceneObjects(const ObjectTemplate& tree, Scene& scene) {
    if (tree.Nodes().empty()) return;
    BuildTree(tree, nullptr, &scene, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The library.

ContentLibrary::ContentLibrary(std::string root) : root_(std::move(root)) {}

std::shared_ptr<ContentLibrary> ContentLibrary::Create(std::string root) {
    return std::shared_ptr<ContentLibrary>(new ContentLibrary(std::move(root)));
}

void ContentLibrary::SetFileText(const std::string& path, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[path] = std::move(text);
}

bool ContentLibrary::ReadText(const std::string& path, std::string& text, std::string& error) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = overrides_.find(path);
        if (it != overrides_.end()) {
            text = it->second;
            return true;
        }
    }
    fs::path p(path);
    if (path.empty() || p.is_absolute() ||
        std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; })) {
        error = "content paths are relative to the content folder and stay inside it";
        return false;
    }
    std::ifstream in(fs::path(root_) / p, std::ios::binary);
    if (!in) {
        error = "the file cannot be read (missing?)";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

namespace {
// Runs a public load with a fresh chain; a chain that went too deep reports that alone, first.
template <class Load>
auto WithChain(ContentErrors& errors, Load load) {
    LoadChain chain;
    ContentErrors found;
    auto result = load(chain, found);
    if (chain.tooDeep) {
        errors.push_back(*chain.tooDeep);
        result = nullptr;
    }
    errors.insert(errors.end(), found.begin(), found.end());
    return result;
}
}  // namespace

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadTree(const std::string& path, bool scene, int level,
                                                               ContentErrors& errors, LoadChain& chain) {
    if (!scene) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = templates_.find(path);
        if (it != templates_.end()) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.tmpl;
        }
    }
    if (chain.tooDeep) return nullptr;
    if (chain.Contains(path)) {
        errors.push_back({path, "", "", "", "template cycle: " + chain.CycleText(path)});
        return nullptr;
    }
    if (level > kMaxDepth || static_cast<int>(chain.files.size()) >= kMaxDepth) {
        chain.MarkTooDeep(path);
        return nullptr;
    }
    ContentErrors found;
    auto tree = std::make_shared<ObjectTemplate>();
    tree->path_ = path;
    tree->isScene_ = scene;
    std::string text, error;
    Json j;
    if (!ReadText(path, text, error) || !ParseJsonText(text, j, error)) {
        found.push_back({path, "", "", "", error});
    } else {
        chain.files.push_back(path);
        const int outerLevel = chain.level;
        chain.level = level;
        TemplateParser parser(*this, *tree, found, chain);
        if (scene) {
            if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
                found.push_back({path, "", "", "", "a scene file is an object with a list \"objects\""});
            } else {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    if (it.key() != "objects") found.push_back({path, "", "", "", "unknown key " + Quote(it.key())});
                }
                for (const auto& o : j["objects"]) parser.ParseObject(o, -1, path, -1, "", level);
            }
        } else {
            if (!j.is_object()) found.push_back({path, "", "", "", "a template file is one object"});
            else parser.ParseObject(j, -1, path, 0, "", level);
        }
        int reached = parser.MaxLevel();
        // Values too, so that one run lists every error; the fields' own loads go one level down.
        if (!chain.tooDeep) reached = std::max(reached, CheckTree(*this, *tree, found, chain));
        tree->levels_ = reached - level;
        chain.level = outerLevel;
        chain.files.pop_back();
    }
    const bool ok = found.empty() && !chain.tooDeep;
    std::shared_ptr<const ObjectTemplate> result = ok ? tree : nullptr;
    if (ok) {
        tree->library_ = weak_from_this();
        for (auto& n : tree->nodes_) {
            for (auto& c : n.components) c.checked = true;
        }
    }
    errors.insert(errors.end(), found.begin(), found.end());
    if (!scene && !chain.tooDeep) {  // a chain that went too deep may fit where it is used from elsewhere
        std::lock_guard<std::mutex> lock(mutex_);
        templates_.emplace(path, CachedTemplate{result, found});
    }
    return result;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadScene(const std::string& path, ContentErrors& errors) {
    return WithChain(errors, [&](LoadChain& chain, ContentErrors& found) { return LoadTree(path, true, 0, found, chain); });
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadTemplate(const std::string& path, ContentErrors& errors) {
    return WithChain(errors, [&](LoadChain& chain, ContentErrors& found) { return LoadTree(path, false, 0, found, chain); });
}

namespace {
class AssetContext : public LibraryContext {
public:
    AssetContext(ContentLibrary& lib, LoadChain& chain) : LibraryContext(&lib, nullptr, &chain) {}
    bool Reference(const std::string&, ApplyReference, std::string& error) override {
        error = "assets cannot refer to objects";
        return false;
    }
};
}  // namespace

std::shared_ptr<Asset> ContentLibrary::LoadAsset(const std::string& path, ContentErrors& errors) {
    return WithChain(errors, [&](LoadChain& chain, ContentErrors& found) { return LoadAssetImpl(path, found, chain); });
}

std::shared_ptr<Asset> ContentLibrary::LoadAssetImpl(const std::string& path, ContentErrors& errors, LoadChain& chain) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = assets_.find(path);
        if (it != assets_.end()) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.asset;
        }
    }
    if (chain.tooDeep) return nullptr;
    if (chain.Contains(path)) {
        errors.push_back({path, "", "", "", "asset cycle: " + chain.CycleText(path)});
        return nullptr;
    }
    if (static_cast<int>(chain.files.size()) >= kMaxDepth) {
        chain.MarkTooDeep(path);
        return nullptr;
    }
    ContentErrors found;
    std::shared_ptr<Asset> asset;
    std::string text, error;
    Json j;
    if (!ReadText(path, text, error) || !ParseJsonText(text, j, error)) {
        found.push_back({path, "", "", "", error});
    } else if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        found.push_back({path, "", "", "", "an asset file is an object with \"asset\": \"Kind\""});
    } else {
        std::string kind = j["asset"];
        const TypeInfo* type = TypeRegistry::Instance().Find(kind);
        if (!type || !type->isAsset) {
            found.push_back({path, "", kind, "", "unknown asset kind (kinds: " +
                                                     JoinNames(TypeRegistry::Instance().Names(true)) + ")"});
        } else {
            asset = type->makeAsset();
            asset->SetContentPath(path);
            chain.files.push_back(path);
            AssetContext ctx(*this, chain);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "asset") continue;
                const TypeInfo* declaredBy = nullptr;
                const FieldInfo* info = type->FindField(it.key(), &declaredBy);
                if (!info) {
                    found.push_back({path, "", kind, it.key(), "unknown field (fields: " + JoinNames(type->FieldNames()) + ")"});
                    continue;
                }
                if (NestsDeeperThan(it.value(), kMaxDepth)) {
                    found.push_back({path, "", kind, it.key(), kValueTooDeep});
                    continue;
                }
                std::string e;
                if (!info->read(declaredBy->cast(asset.get()), it.value(), ctx, e) && !chain.tooDeep)
                    found.push_back({path, "", kind, it.key(), e});
            }
            chain.files.pop_back();
            if (found.empty() && !chain.tooDeep) {
                FieldErrors fe;
                type->Validate(asset.get(), fe);
                for (const auto& e : fe.All()) found.push_back({path, "", kind, e.field, e.message});
            }
            if (found.empty() && !chain.tooDeep) asset->OnLoaded();
        }
    }
    if (!found.empty() || chain.tooDeep) asset.reset();
    errors.insert(errors.end(), found.begin(), found.end());
    if (chain.tooDeep) return nullptr;  // not cached: it may fit where it is used from elsewhere
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, inserted] = assets_.emplace(path, CachedAsset{asset, found});
    return it->second.asset;  // another thread may have been first: everyone shares its asset
}

bool ContentLibrary::ReadBuildList(std::vector<std::string>& scenes, ContentErrors& errors) {
    const std::string file = "build.json";
    std::string text, error;
    Json j;
    if (!ReadText(file, text, error) || !ParseJsonText(text, j, error)) {
        errors.push_back({file, "", "", "", error});
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        errors.push_back({file, "", "", "scenes", "expected a non-empty list of scene paths, the main scene first"});
        return false;
    }
    scenes.clear();
    for (const auto& s : j["scenes"]) {
        if (!s.is_string()) {
            errors.push_back({file, "", "", "scenes", "each entry is the content path of a scene file"});
            return false;
        }
        scenes.push_back(s);
    }
    return true;
}

SceneRecipe ContentLibrary::PrepareScene(const std::string& path) {
    ContentErrors errors;
    auto tree = LoadScene(path, errors);
    if (!tree) return {JoinErrors(errors), nullptr};
    return {"", [tree](Scene& scene) { BuildSceneObjects(*tree, scene); }};
}

std::vector<BuildEntry> ContentLibrary::MakeBuildEntries(const std::vector<std::string>& scenes) {
    std::vector<BuildEntry> entries;
    std::shared_ptr<ContentLibrary> self = shared_from_this();
    for (const auto& s : scenes) entries.push_back({s, [self, s] { return self->PrepareScene(s); }});
    return entries;
}

ContentErrors ContentLibrary::CheckAll() {
    ContentErrors errors;
    std::vector<std::string> scenes;
    if (!ReadBuildList(scenes, errors)) return errors;
    for (size_t i = 0; i < scenes.size(); ++i) {
        auto tree = LoadScene(scenes[i], errors);
        if (tree) ContentRules::Run({*tree, static_cast<int>(i), scenes}, errors);
    }
    // A broken template used by several scenes is reported once.
    ContentErrors unique;
    std::set<std::string> seen;
    for (auto& e : errors) {
        if (seen.insert(e.Text()).second) unique.push_back(std::move(e));
    }
    return unique;
}

bool FieldCodec<std::shared_ptr<const ObjectTemplate>>::Read(const Json& j, std::shared_ptr<const ObjectTemplate>& out,
                                                            ReadContext& ctx, std::string& error) {
    if (j.is_null()) return (out.reset(), true);
    if (!j.is_string()) return (error = "expected the content path of a template, or null", false);
    out = ctx.LoadTemplate(j.get<std::string>(), error);
    return out != nullptr;
}

}  // namespace engine
