// FireBall: one scale tween at the first frame.
#include "combat/FireBall.h"

#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

void FireBall::RegisterType(engine::TypeRegistry& r) {
    r.Component<FireBall>("FireBall");
}

void FireBall::Start() {
    engine::Tween::Scale(GetTransform(), 1.0f, kGrowSeconds);
}
