// EnumRegistry: the table of enumerator names.
#include "engine/data/EnumRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Keeps the enumerator names in one function-local table, built on first use, and has Add scan the
// entries before it inserts, so that a repeated type or a repeated name aborts the program.
std::map<std::type_index, EnumInfo>& EnumRegistry::Table() {
    static std::map<std::type_index, EnumInfo> table;
    return table;
}

void EnumRegistry::Add(std::type_index type, EnumInfo info) {
    for (const auto& [t, existing] : Table()) {
        if (t == type || existing.name == info.name) {
            std::fprintf(stderr, "EnumRegistry: %s is registered twice; each enumeration registers once\n",
                         info.name.c_str());
            std::abort();
        }
    }
    Table().emplace(type, std::move(info));
}

}  // namespace engine
