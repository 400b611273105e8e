// EngineTypes: registers every engine component type, enumeration and asset kind for content
// files. It sits above the areas (each area registers its own types in its XTypes.cpp) so that
// no area has to know the others.
#pragma once

namespace engine {

// Registers every engine type once (called at start-up; calling it again does nothing).
void RegisterEngineTypes();

}  // namespace engine
