// EnumRegistry: names of enumerators, so that content files can write "fire" for Element::fire.
//   EnumRegistry::Register<Element>("Element", {{"fire", Element::fire}, {"ice", Element::ice}});
// Each enumeration registers once, at start-up.
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
    bool ValueOf(const std::string& n, long long& out) const {
        for (const auto& [k, v] : values) {
            if (k == n) return (out = v, true);
        }
        return false;
    }
    std::string NameList() const {
        std::string s;
        for (const auto& [k, v] : values) s += (s.empty() ? "\"" : ", \"") + k + "\"";
        return s;
    }
};

class EnumRegistry {
public:
    template <class E>
    static void Register(std::string name, std::vector<std::pair<std::string, E>> values) {
        EnumInfo info;
        info.name = std::move(name);
        for (auto& [k, v] : values) info.values.push_back({k, static_cast<long long>(v)});
        Add(std::type_index(typeid(E)), std::move(info));
    }
    template <class E>
    static const EnumInfo* Find() {
        auto it = Table().find(std::type_index(typeid(E)));
        return it == Table().end() ? nullptr : &it->second;
    }

private:
    // Registering an enumeration (or its name) twice stops the program, as for component types.
    static void Add(std::type_index type, EnumInfo info);
    static std::map<std::type_index, EnumInfo>& Table();
};

}  // namespace engine
