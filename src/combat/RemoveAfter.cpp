// RemoveAfter: one delayed removal.
#include "combat/RemoveAfter.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

// Hands the removal to engine::Destroy with its delay, which Start() schedules once from
// `seconds`; validation rejects a negative delay, while zero passes.
void RemoveAfter::RegisterType(engine::TypeRegistry& r) {
    r.Component<RemoveAfter>("RemoveAfter")
        .Field("seconds", &RemoveAfter::seconds)
        .Validate([](const RemoveAfter& c, engine::FieldErrors& e) {
            if (c.seconds < 0.0f) e.Add("seconds", "must not be negative");
        });
}

void RemoveAfter::Start() {
    engine::Destroy(&GetSceneObject(), seconds);
}
