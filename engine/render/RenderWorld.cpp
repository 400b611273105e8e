// RenderWorld: per-world lists of what can be drawn.
// Depends on: core (World).
#include "engine/render/RenderWorld.h"

#include "engine/core/World.h"

namespace engine {

RenderWorld& RenderWorld::Current() {
    return World::Current()->GetModule<RenderWorld>();
}

}  // namespace engine
