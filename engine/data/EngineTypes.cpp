// EngineTypes: registers every engine component type and asset kind, once.
#include "engine/data/EngineTypes.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Instance();
    RegisterDataTypes(r);
    RegisterPhysicsTypes(r);
    RegisterTweenTypes(r);
    RegisterPathTypes(r);
    RegisterAnimTypes(r);
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
}

}  // namespace engine
