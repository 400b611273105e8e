// RenderTypes: registers the render area's enumerations, component types and asset kinds for content
// files; called once by RegisterEngineTypes.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
