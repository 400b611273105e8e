// PhysicsTypes: registers the physics area's enumerations, component types and asset kinds for content
// files; called once by RegisterEngineTypes.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
