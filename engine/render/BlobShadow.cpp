// BlobShadow: registration in the world's shadow list and in content.
#include "engine/render/BlobShadow.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Keeps an active shadow in the world's shadow list and declares its content fields with their
// limits. Join and Leave are given the same registeredIn_ and listIndex_, so nothing else should
// change those two between activation and deactivation.
void BlobShadow::OnActivate() {
    RenderWorld::Join(registeredIn_, listIndex_, &RenderWorld::shadows, this);
}

void BlobShadow::OnDeactivate() {
    RenderWorld::Leave(registeredIn_, listIndex_, &RenderWorld::shadows, this);
}

void BlobShadow::RegisterType(TypeRegistry& r) {
    r.Component<BlobShadow>("BlobShadow")
        .Field("radius", &BlobShadow::radius)
        .Field("stretch", &BlobShadow::stretch)
        .Field("opacity", &BlobShadow::opacity)
        .Field("offset", &BlobShadow::offset)
        .Validate([](const BlobShadow& s, FieldErrors& e) {
            if (s.radius <= 0) e.Add("radius", "must be more than 0");
            if (s.stretch.x <= 0 || s.stretch.y <= 0) e.Add("stretch", "must be more than 0 both ways");
            // Both ends are allowed: 0 and 1 pass, 1.1 is reported.
            if (s.opacity < 0 || s.opacity > 1) e.Add("opacity", "must be from 0 to 1");
        });
}

}  // namespace engine
