// TweenTypes: registers the tween area's enumerations, component types and asset kinds for content
// files; called once by RegisterEngineTypes.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
