// PathTypes: registers the path area's enumerations, component types and asset kinds for content
// files; called once by RegisterEngineTypes.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterPathTypes(TypeRegistry& registry);

}  // namespace engine
