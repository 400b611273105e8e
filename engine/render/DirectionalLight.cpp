// DirectionalLight: registration in the world's light list and in content.
#include "engine/render/DirectionalLight.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Enters lights into the current world's RenderWorld list on activation, takes them out on
// deactivation, and describes their fields to the type registry. Main returns the front of that
// list, or null when there is no world, no RenderWorld module or no light in it. registeredIn_ and
// listIndex_ are handed to both Join and Leave.
DirectionalLight* DirectionalLight::Main() {
    World* world = World::Current();
    RenderWorld* rw = world ? world->FindModule<RenderWorld>() : nullptr;
    return rw && !rw->lights.empty() ? rw->lights.front() : nullptr;
}

void DirectionalLight::OnActivate() {
    RenderWorld::Join(registeredIn_, listIndex_, &RenderWorld::lights, this);
}

void DirectionalLight::OnDeactivate() {
    RenderWorld::Leave(registeredIn_, listIndex_, &RenderWorld::lights, this);
}

void DirectionalLight::RegisterType(TypeRegistry& r) {
    r.Component<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambientSkyColor", &DirectionalLight::ambientSkyColor)
        .Field("ambientGroundColor", &DirectionalLight::ambientGroundColor)
        .Field("shadowColor", &DirectionalLight::shadowColor)
        .Validate([](const DirectionalLight& l, FieldErrors& e) {
            // Zero passes, so a light may be turned down to nothing; -0.1 is reported against the
            // intensity field.
            if (l.intensity < 0) e.Add("intensity", "must not be negative");
        });
}

}  // namespace engine
