// UiCallList: reading a binding and checking its method against the target's components.
#include "engine/ui/UiCallList.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

// Checks the shape of one binding at once, but leaves its target to a resolver given to
// ctx.Reference, which receives the object's components and looks the method up through UiMethods.
// A success fills the UiCall that UiCallList::Invoke later runs; a failure comes back as an error
// text naming the methods that would have worked.
bool ReadUiCall(const Json& j, UiCall& out, ReadContext& ctx, std::string& error) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("method") ||
        !j["method"].is_string())
        return (error = "a binding is { \"target\": \"object path\", \"method\": \"Name\" }", false);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "component")
            return (error = "unknown key \"" + it.key() + "\" in a binding (keys: target, component, method)",
                    false);
    }
    std::string component;
    if (j.contains("component")) {
        if (!j["component"].is_string()) return (error = "\"component\" must be a type name", false);
        component = j["component"].get<std::string>();
    }
    out.method = j["method"].get<std::string>();
    // The resolver holds copies of the strings but only the address of out, so out must not move
    // before it runs. The list codec sizes its vector once before reading the items, which keeps
    // these addresses good.
    const std::string method = out.method;
    UiCall* slot = &out;
    return ctx.Reference(
        j["target"].get<std::string>(),
        [slot, method, component](SceneObject* o, const std::vector<Component*>& comps, std::string& err) {
            std::string known;
            for (Component* c : comps) {
                if (!component.empty()) {
                    const TypeInfo* info = TypeRegistry::Instance().FindByType(typeid(*c));
                    // With a type named, a component whose type is not registered cannot match and
                    // is passed over.
                    if (!info || !info->IsA(component)) continue;
                }
                if (const UiMethodInvoker* f = UiMethods::Find(*c, method)) {
                    // The first match in component order wins. Without an object only the invoker
                    // is stored and target is left alone.
                    slot->invoke = f;
                    if (o) slot->target.Reset(c);
                    return true;
                }
                for (const std::string& n : UiMethods::NamesFor(*c)) known += (known.empty() ? "" : ", ") + n;
            }
            err = "no " + (component.empty() ? std::string("component") : component) +
                  " of the target has a method \"" + method + "\"" +
                  (known.empty() ? std::string(" (none has callable methods)") : " (methods: " + known + ")");
            return false;
        },
        error);
}

}  // namespace engine
