// FollowPosition: position-only following.
#include "player/FollowPosition.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

// Start stores the world-space difference between the two positions, and Update adds it to the
// target's current position; without a target the object stays where it is.
void FollowPosition::RegisterType(engine::TypeRegistry& r) {
    r.Component<FollowPosition>("FollowPosition").Field("target", &FollowPosition::target);
}

void FollowPosition::Start() {
    if (engine::SceneObject* t = target.Get())
        offset_ = GetTransform().Position() - t->GetTransform().Position();
}

void FollowPosition::Update() {
    if (engine::SceneObject* t = target.Get())
        GetTransform().SetPosition(t->GetTransform().Position() + offset_);
}
