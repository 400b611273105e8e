// UiMethods: the table of callable methods by type. Written at registration, read afterwards
// (also from the loader's worker thread).
#include "engine/ui/UiMethods.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// Maps a component type and a method name to an invoker. Registration fills the map through Add;
// Find and NamesFor read it, starting at the component's dynamic type and climbing the base chain
// kept by TypeRegistry. No lock guards it, so writing must be over before other threads read.
std::map<std::type_index, std::map<std::string, UiMethodInvoker>>& Table() {
    static std::map<std::type_index, std::map<std::string, UiMethodInvoker>> table;
    return table;
}

}  // namespace

// Registering a name again for the same type replaces its invoker in place. Map nodes do not move,
// so pointers given out by Find survive later additions.
void UiMethods::Add(std::type_index type, const std::string& name, UiMethodInvoker invoker) {
    Table()[type][name] = std::move(invoker);
}

const UiMethodInvoker* UiMethods::Find(const Component& c, const std::string& name) {
    auto lookIn = [&](std::type_index t) -> const UiMethodInvoker* {
        auto it = Table().find(t);
        if (it == Table().end()) return nullptr;
        auto m = it->second.find(name);
        return m == it->second.end() ? nullptr : &m->second;
    };
    // Looked up before the registry is asked, so a type unknown to TypeRegistry still finds its
    // own methods. A derived type's entry hides a base's entry of the same name.
    if (auto* f = lookIn(typeid(c))) return f;
    for (const TypeInfo* info = TypeRegistry::Instance().FindByType(typeid(c)); info; info = info->base) {
        if (auto* f = lookIn(info->type)) return f;
    }
    return nullptr;
}

std::vector<std::string> UiMethods::NamesFor(const Component& c) {
    std::vector<std::string> names;
    auto add = [&](std::type_index t) {
        auto it = Table().find(t);
        if (it == Table().end()) return;
        for (const auto& [n, _] : it->second) names.push_back(n);
    };
    add(typeid(c));
    for (const TypeInfo* info = TypeRegistry::Instance().FindByType(typeid(c)); info; info = info->base) {
        if (info->type != std::type_index(typeid(c))) add(info->type);
    }
    return names;
}

}  // namespace engine
