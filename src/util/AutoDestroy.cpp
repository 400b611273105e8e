// AutoDestroy: one delayed removal.
#include "util/AutoDestroy.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

// Schedules the removal of its own object on the first enable; a flag makes later enables do
// nothing, so the first deadline stands.
void AutoDestroy::RegisterType(engine::TypeRegistry& r) {
    r.Component<AutoDestroy>("AutoDestroy")
        .Field("sec", &AutoDestroy::sec)
        .Validate([](const AutoDestroy& c, engine::FieldErrors& e) {
            // Written this way, the check rejects NaN too.
            if (!(c.sec >= 0.0f)) e.Add("sec", "must not be negative");
        });
}

void AutoDestroy::OnActivate() {
    if (asked_) return;
    asked_ = true;
    engine::Destroy(&GetSceneObject(), sec);
}
