// EngineTypes: the one place that calls each area's registration, bases before derived types.
#include "engine/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Instance();
    RegisterPhysicsTypes(r);
    RegisterTweenTypes(r);
    RegisterPathTypes(r);
    RegisterAnimTypes(r);
    RegisterUiTypes(r);
    RegisterRenderTypes(r);
    RegisterAudioTypes(r);
}

}  // namespace engine
