// RenderWorld: per-world lists of what can be drawn.
#include "engine/render/RenderWorld.h"

#include "engine/core/World.h"

namespace engine {

RenderWorld& RenderWorld::Current() {
    return World::Current()->GetModule<RenderWorld>();
}

}  // namespace engine
