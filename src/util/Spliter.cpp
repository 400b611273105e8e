// Spliter: children are let go at once and every frame.
#include "util/Spliter.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

// Both creation and the frame update run the same detach loop, so a child added later is released
// at the next update.
void Spliter::RegisterType(engine::TypeRegistry& r) {
    r.Component<Spliter>("Spliter")
        .Field("textColor", &Spliter::textColor)
        .Field("backgroundColor", &Spliter::backgroundColor)
        .Field("textAlignment", &Spliter::textAlignment)
        .Field("extend", &Spliter::extend);
}

void Spliter::OnCreate() {
    DetachChildren();
}

void Spliter::Update() {
    DetachChildren();
}

void Spliter::DetachChildren() {
    // The count is read anew each pass and must drop with every SetParent for the loop to end;
    // three children go as index 2, 1, 0.
    engine::Transform& t = GetTransform();
    while (t.ChildCount() > 0) t.GetChild(t.ChildCount() - 1).SetParent(nullptr, true);
}
