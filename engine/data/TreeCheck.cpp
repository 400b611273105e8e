// TreeCheck: stand-in components, references between them, and the checked flags of templates.
#include "engine/data/TreeCheck.h"

#include <memory>
#include <vector>

#include "engine/data/ContentText.h"
#include "engine/data/LibraryContext.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

class CheckContext : public LibraryContext {
public:
    CheckContext(ContentLibrary& lib, const ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain)
        : LibraryContext(&lib, &errors, &chain),
          tree_(tree),
          standIns_(tree.Nodes().size()),
          made_(tree.Nodes().size(), false) {}

    int scope = -1;

    // Stand-ins of a node's components, made when first needed: a tree built mostly from
    // checked templates reads and refers to only a few of its nodes.
    const std::vector<std::unique_ptr<Component>>& StandIns(size_t node) {
        if (!made_[node]) {
            made_[node] = true;
            for (const auto& c : tree_.Nodes()[node].components)
                standIns_[node].push_back(c.type->makeComponent());
        }
        return standIns_[node];
    }

    bool Reference(const std::string& path, ApplyReference apply, std::string& error) override {
        // Ambiguity is tested before the result, so a path with two candidates gets its own
        // message whatever index came back.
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
        // No object exists during a check, so `apply` gets null for it and has to decide from the
        // components alone.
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

// Where a validator's complaint about `field` was written: an instance's override sits in the
// file that instances the template, not in the template.
const std::string& FileOf(const ObjectNode& node, const ComponentNode& c, const std::string& field) {
    const std::string* file = node.file;
    for (const FieldNode& f : c.fields) {
        if (!field.empty() && f.name == field) file = f.file;
    }
    return *file;
}

}  // namespace

int CheckTree(ContentLibrary& lib, const ObjectTemplate& tree, ContentErrors& errors, LoadChain& chain) {
    const auto& nodes = tree.Nodes();
    CheckContext ctx(lib, tree, errors, chain);
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::string path;  // made only for a node that is checked
        for (size_t k = 0; k < nodes[i].components.size(); ++k) {
            const ComponentNode& cn = nodes[i].components[k];
            if (cn.checked) continue;
            if (ctx.OverLimit()) return ctx.maxLevel;
            if (path.empty()) path = tree.NodePath(static_cast<int>(i));
            Component* standIn = ctx.StandIns(i)[k].get();
            for (const FieldNode& f : cn.fields) {
                ctx.scope = f.scope;
                std::string error;
                if (!cn.ReadField(f, standIn, ctx, error) && !ctx.OverLimit())
                    errors.push_back({*f.file, path, cn.type->name, std::string(f.name), error});
            }
            if (ctx.OverLimit()) return ctx.maxLevel;
            FieldErrors fe;
            cn.type->Validate(standIn, fe);
            for (const auto& e : fe.All())
                errors.push_back({FileOf(nodes[i], cn, e.field), path, cn.type->name, e.field, e.message});
        }
    }
    return ctx.maxLevel;
}

}  // namespace engine
