// EnumRegistry: the table of enumerator names.
#include "engine/data/EnumRegistry.h"

namespace engine {

std::map<std::type_index, EnumInfo>& EnumRegistry::Table() {
    static std::map<std::type_index, EnumInfo> table;
    return table;
}

}  // namespace engine
