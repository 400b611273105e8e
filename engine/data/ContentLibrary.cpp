// ContentLibrary: parsing, checking and caching of content files.
// A tree is checked by building stand-in components off the main thread and reading every field
// into them; building on the main thread repeats the reads into the real components.
#include "engine/data/ContentLibrary.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
constexpr int kMaxDepth = 200;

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
        error = "line " + std::to_string(line) + " column " + std::to_string(col) + ": " +
                (pos == std::string::npos ? std::string("not valid JSON") : what.substr(pos));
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
    TemplateParser(ContentLibrary& lib, ObjectTemplate& tree, ContentErrors& errors, std::vector<std::string>& loading)
        : lib_(lib), tree_(tree), errors_(errors), loading_(loading) {}

    // Appends the object `j` (and its subtree) under `parent`; returns its node index or -1.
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
            Error(file, path, "", "", "objects are nested too deeply (more than " + std::to_string(kMaxDepth) + ")");
            return -1;
        }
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
            if (ReadVec3(j["rotation"], euler, e)) node.rotation = EulerToQuat(euler);
            else Error(file, path, "", "rotation", "expected Euler angles in degrees [x, y, z]");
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
            Error(file, path, typeName, "", "unknown component type");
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
        ContentErrors inner;
        auto tmpl = lib_.LoadTree(tpath, false, inner, loading_);
        if (!tmpl) {
            Error(file, path, "", "template", CannotUse("template", tpath, inner, &errors_));
            return -1;
        }
        // Copy the template's nodes in, shifted; its root becomes this object.
        const int base = static_cast<int>(tree_.nodes_.size());
        const int root = base + tmpl->roots_.front();
        for (const ObjectNode& src : tmpl->nodes_) {
            ObjectNode n = src;
            n.parent = n.parent >= 0 ? n.parent + base : parent;
            for (int& c : n.children) c += base;
            for (auto& comp : n.components) {
                for (auto& f : comp.fields) f.scope = f.scope >= 0 ? f.scope + base : root;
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
    std::vector<std::string>& loading_;
};

// ---------------------------------------------------------------------------------------------
// Checking a tree with stand-in components, and building it for real.

namespace {

// Assets and templates load through the library (cached); errors beyond the first go to `more`.
class LibraryContext : public ReadContext {
public:
    LibraryContext(ContentLibrary* lib, ContentErrors* more) : lib_(lib), more_(more) {}
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string& error) override {
        if (!lib_) return (error = "the content library is gone", nullptr);
        ContentErrors inner;
        auto a = lib_->LoadAsset(path, inner);
        if (!a) error = CannotUse("asset", path, inner, more_);
        return a;
    }
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path, std::string& error) override {
        if (!lib_) return (error = "the content library is gone", nullptr);
        ContentErrors inner;
        auto t = lib_->LoadTemplate(path, inner);
        if (!t) error = CannotUse("template", path, inner, more_);
        return t;
    }

private:
    ContentLibrary* lib_;
    ContentErrors* more_;
};

class CheckContext : public LibraryContext {
public:
    CheckContext(ContentLibrary& lib, const ObjectTemplate& tree,
                 const std::vector<std::vector<std::unique_ptr<Component>>>& standIns, ContentErrors& errors)
        : LibraryContext(&lib, &errors), tree_(tree), standIns_(standIns) {}

    int scope = -1;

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
        for (const auto& c : standIns_[static_cast<size_t>(target)]) comps.push_back(c.get());
        if (!apply(nullptr, comps, error)) {
            error = Quote(path) + ": " + error;
            return false;
        }
        return true;
    }

private:
    const ObjectTemplate& tree_;
    const std::vector<std::vector<std::unique_ptr<Component>>>& standIns_;
};

void CheckTree(ContentLibrary& lib, const ObjectTemplate& tree, ContentErrors& errors) {
    const auto& nodes = tree.Nodes();
    std::vector<std::vector<std::unique_ptr<Component>>> standIns(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& c : nodes[i].components) standIns[i].push_back(c.type->makeComponent());
    }
    CheckContext ctx(lib, tree, standIns, errors);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const std::string path = tree.NodePath(static_cast<int>(i));
        for (size_t k = 0; k < nodes[i].components.size(); ++k) {
            const ComponentNode& cn = nodes[i].components[k];
            Component* standIn = standIns[i][k].get();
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
                if (!info->read(declaredBy->cast(standIn), f.value, ctx, error))
                    errors.push_back({f.file, path, cn.type->name, f.name, error});
            }
            FieldErrors fe;
            cn.type->Validate(standIn, fe);
            for (const auto& e : fe.All()) errors.push_back({nodes[i].file, path, cn.type->name, e.field, e.message});
        }
    }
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
    // Through SDL's file layer, so that on a phone the content is read from inside the app's
    // package (a relative root there names the package's assets) as well as from a folder.
    const fs::path full = fs::path(root_) / p;
#if !defined(__ANDROID__)
    // A folder's files are looked at first: SDL's error text for a missing file is kept per
    // thread, and the loader's threads would leave it behind.
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        error = "the file cannot be read (missing?)";
        return false;
    }
#endif
    SDL_RWops* file = SDL_RWFromFile(full.string().c_str(), "rb");
    if (!file) {
        error = "the file cannot be read (missing?)";
        return false;
    }
    text.clear();
    char chunk[16384];
    size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) text.append(chunk, got);
    SDL_RWclose(file);
    return true;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadTree(const std::string& path, bool scene,
                                                               ContentErrors& errors,
                                                               std::vector<std::string>& loading) {
    if (!scene) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = templates_.find(path);
        if (it != templates_.end()) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.tmpl;
        }
    }
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
        std::string chain;
        for (const auto& l : loading) chain += l + " -> ";
        errors.push_back({path, "", "", "", "template cycle: " + chain + path});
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
        loading.push_back(path);
        TemplateParser parser(*this, *tree, found, loading);
        if (scene) {
            if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
                found.push_back({path, "", "", "", "a scene file is an object with a list \"objects\""});
            } else {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    if (it.key() != "objects") found.push_back({path, "", "", "", "unknown key " + Quote(it.key())});
                }
                for (const auto& o : j["objects"]) parser.ParseObject(o, -1, path, -1, "", 0);
            }
        } else {
            if (!j.is_object()) found.push_back({path, "", "", "", "a template file is one object"});
            else parser.ParseObject(j, -1, path, 0, "", 0);
        }
        loading.pop_back();
        CheckTree(*this, *tree, found);  // values too, so that one run lists every error
    }
    std::shared_ptr<const ObjectTemplate> result = found.empty() ? tree : nullptr;
    if (result) tree->library_ = weak_from_this();
    errors.insert(errors.end(), found.begin(), found.end());
    if (!scene) {
        std::lock_guard<std::mutex> lock(mutex_);
        templates_.emplace(path, CachedTemplate{result, found});
    }
    return result;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadScene(const std::string& path, ContentErrors& errors) {
    std::vector<std::string> loading;
    return LoadTree(path, true, errors, loading);
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::LoadTemplate(const std::string& path, ContentErrors& errors) {
    std::vector<std::string> loading;
    return LoadTree(path, false, errors, loading);
}

namespace {
class AssetContext : public LibraryContext {
public:
    explicit AssetContext(ContentLibrary& lib) : LibraryContext(&lib, nullptr) {}
    bool Reference(const std::string&, ApplyReference, std::string& error) override {
        error = "assets cannot refer to objects";
        return false;
    }
};
}  // namespace

std::shared_ptr<Asset> ContentLibrary::LoadAsset(const std::string& path, ContentErrors& errors) {
    std::vector<std::string> loading;
    return LoadAssetImpl(path, errors, loading);
}

std::shared_ptr<Asset> ContentLibrary::LoadAssetImpl(const std::string& path, ContentErrors& errors,
                                                     std::vector<std::string>& loading) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = assets_.find(path);
        if (it != assets_.end()) {
            errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
            return it->second.asset;
        }
    }
    (void)loading;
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
            AssetContext ctx(*this);
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "asset") continue;
                const TypeInfo* declaredBy = nullptr;
                const FieldInfo* info = type->FindField(it.key(), &declaredBy);
                if (!info) {
                    found.push_back({path, "", kind, it.key(), "unknown field (fields: " + JoinNames(type->FieldNames()) + ")"});
                    continue;
                }
                std::string e;
                if (!info->read(declaredBy->cast(asset.get()), it.value(), ctx, e))
                    found.push_back({path, "", kind, it.key(), e});
            }
            if (found.empty()) {
                FieldErrors fe;
                type->Validate(asset.get(), fe);
                for (const auto& e : fe.All()) found.push_back({path, "", kind, e.field, e.message});
            }
            if (found.empty()) asset->OnLoaded();
        }
    }
    if (!found.empty()) asset.reset();
    errors.insert(errors.end(), found.begin(), found.end());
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
