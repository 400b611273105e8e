// PathTypes: registers the path area's enumerations and component types for content files.
#include "engine/path/PathTypes.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/EndOfPathMode.h"
#include "engine/path/LevelPath.h"
#include "engine/path/PathCarrier.h"

namespace engine {

void RegisterPathTypes(TypeRegistry& r) {
    EnumRegistry::Register<EndOfPathMode>(
        "EndOfPathMode",
        {{"Loop", EndOfPathMode::Loop}, {"Reverse", EndOfPathMode::Reverse}, {"Stop", EndOfPathMode::Stop}});
    LevelPath::RegisterType(r);
    PathCarrier::RegisterType(r);
}

}  // namespace engine
