// PhysicsTypes: registers the physics area's component types and asset kinds for content files.
#include "engine/data/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry&) {}

}  // namespace engine
