// JumpTrigger: a trigger volume on the path where the character takes a drop or a gap: the walk
// slows to a stop in 0.2 s while the camera prepares and turns to its next view point, then after
// 0.4 s the character dashes to the jump speed in 0.3 s (which also cuts off the camera turn).
// It fires once: it removes its own collider on the first "Player" that enters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class TypeRegistry;
}

class JumpTrigger : public engine::Component {
public:
    void OnOverlapBegin(engine::Collider& other) override;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    engine::Routine Jump();
};
