// AnimTypes: registers the anim area's enumerations, component types and asset kinds for content
// files; called once by RegisterEngineTypes.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
