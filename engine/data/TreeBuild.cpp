// TreeBuild: builds a checked tree into the world on the main thread: objects in node order,
// components with their fields read for real, references applied once every object exists.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentText.h"
#include "engine/data/LibraryContext.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Assets and templates were loaded (and cached) when the tree was checked.
class BuildContext : public LibraryContext {
public:
    // A reference whose target is known but not yet built: `node` is the target's index in the
    // tree, and `path` is kept only for the error message.
    struct Deferred {
        int node;
        ApplyReference apply;
        std::string path;
    };
    BuildContext(const ObjectTemplate& tree, ContentLibrary* lib)
        : LibraryContext(lib, nullptr), tree_(tree) {}
    // Set before each field is read, because Reference is called from inside that read and
    // resolves paths from this node.
    int scope = -1;
    std::vector<Deferred> deferred;

    bool Reference(const std::string& path, ApplyReference apply, std::string& error) override {
        int target = tree_.Resolve(scope, path);
        if (target < 0) {
            error = Quote(path) + " resolves to nothing";
            return false;
        }
        // The target may come later in the node order, for instance node 0 referring to node 4, so
        // the callback has to wait. Returning true means only that the path resolved; whether the
        // target fits shows when the callback runs.
        deferred.push_back({target, std::move(apply), path});
        return true;
    }

    // The library has every asset already; a level asks it for the same few again and again.
    std::shared_ptr<Asset> LoadAsset(const std::string& path, std::string& error) override {
        auto it = assets_.find(path);
        if (it != assets_.end()) return it->second;
        std::shared_ptr<Asset> a = LibraryContext::LoadAsset(path, error);
        // Failures are not kept, so asking again for the same path sets `error` again.
        if (a) assets_.emplace(path, a);
        return a;
    }

private:
    const ObjectTemplate& tree_;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
};

SceneObject& BuildTree(const ObjectTemplate& tree, Transform* parent, Scene* scene, const Vec3* position,
                       const Quat* rotation) {
    World& world = *World::Current();
    // Holds the library until the build ends, since the context has only a raw pointer to it.
    std::shared_ptr<ContentLibrary> lib = tree.Library();
    const auto& nodes = tree.Nodes();
    // Runs parallel to the nodes, so a parent index or a deferred target index finds its object
    // directly.
    std::vector<SceneObject*> objects(nodes.size(), nullptr);
    BuildContext ctx(tree, lib.get());
    World::ConstructionScope scope(world, scene);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ObjectNode& n = nodes[i];
        // Relies on parents standing before their children in the node list; otherwise this entry
        // would still be null.
        Transform* p = n.parent >= 0 ? &objects[static_cast<size_t>(n.parent)]->GetTransform() : parent;
        SceneObject& o = world.CreateObject(n.name, p);
        o.SetTag(n.tag);
        Transform& t = o.GetTransform();
        bool isRoot = n.parent < 0;
        // A given position or rotation replaces that of a root only; scale and all child placement
        // come from the tree.
        t.SetLocalPosition(isRoot && position ? *position : n.position);
        t.SetLocalRotation(isRoot && rotation ? *rotation : n.rotation);
        t.SetLocalScale(n.scale);
        if (!n.active) o.SetActive(false);
        objects[i] = &o;
        for (const ComponentNode& cn : n.components) {
            std::unique_ptr<Component> c = cn.type->makeComponent();
            if (!cn.enabled) c->SetEnabled(false);
            for (const FieldNode& f : cn.fields) {
                ctx.scope = f.scope;
                std::string error;
                // A field that fails is logged and skipped, and the component is still added with
                // the rest.
                if (!cn.ReadField(f, c.get(), ctx, error))
                    Log::Error(*f.file + ": " + tree.NodePath(static_cast<int>(i)) + ": " + cn.type->name +
                               "." + std::string(f.name) + ": " + error);
            }
            // Added after its fields are read, so the object receives a component with its values
            // set; references follow in the loop below.
            o.AddComponent(std::move(c));
        }
    }
    std::vector<Component*> comps;
    for (auto& d : ctx.deferred) {
        SceneObject* target = objects[static_cast<size_t>(d.node)];
        comps.clear();
        // Collected only now, when every component of the target has been added.
        for (const auto& c : target->Components()) comps.push_back(c.get());
        std::string error;
        if (!d.apply(target, comps, error))
            Log::Error(tree.Path() + ": reference " + Quote(d.path) + ": " + error);
    }
    // Needs at least one node. With several roots, only the first is returned.
    return *objects[static_cast<size_t>(tree.Roots().empty() ? 0 : tree.Roots().front())];
}

}  // namespace

SceneObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
    return BuildTree(tmpl, parent, nullptr, nullptr, nullptr);
}

SceneObject& Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    return BuildTree(tmpl, parent, nullptr, &position, &rotation);
}

void BuildSceneObjects(const ObjectTemplate& tree, Scene& scene) {
    // BuildTree returns a reference to an object, which an empty scene cannot give.
    if (tree.Nodes().empty()) return;
    BuildTree(tree, nullptr, &scene, nullptr, nullptr);
}

}  // namespace engine
