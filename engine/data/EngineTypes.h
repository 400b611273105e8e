// EngineTypes: the registration functions of each engine area, called by RegisterEngineTypes.
// Each area owns its function in its own folder.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);  // engine/physics/PhysicsTypes.cpp
void RegisterTweenTypes(TypeRegistry& registry);    // engine/tween/TweenTypes.cpp
void RegisterPathTypes(TypeRegistry& registry);     // engine/path/PathTypes.cpp
void RegisterAnimTypes(TypeRegistry& registry);     // engine/anim/AnimTypes.cpp
void RegisterRenderTypes(TypeRegistry& registry);   // engine/render/RenderTypes.cpp
void RegisterUiTypes(TypeRegistry& registry);       // engine/ui/UiTypes.cpp
void RegisterDataTypes(TypeRegistry& registry);     // engine/data/DataTypes.cpp
void RegisterAudioTypes(TypeRegistry& registry);    // engine/audio/AudioTypes.cpp

}  // namespace engine
