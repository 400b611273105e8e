// AnimTypes: registers the anim area's component types and asset kinds for content files.
#include "engine/data/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry&) {}

}  // namespace engine
