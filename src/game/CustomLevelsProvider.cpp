// CustomLevelsProvider: registration for content.
#include "game/CustomLevelsProvider.h"

#include "engine/data/TypeRegistry.h"

// Registers the component under its name for content, with no fields to set.
void CustomLevelsProvider::RegisterType(engine::TypeRegistry& r) {
    r.Component<CustomLevelsProvider>("CustomLevelsProvider");
}
