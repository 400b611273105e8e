// ObjectRotateControl: turns its object by `_rotateValue` degrees (about its own axes, added to
// whatever else turns it) over `_rotateSpeed` seconds, once or endlessly. The tween sequence is
// built at creation.
//   { "type": "ObjectRotateControl", "_isLoop": true, "_rotateValue": [0, 360, 0], "_rotateSpeed": 4 }
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Space.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class TypeRegistry;
}

class ObjectRotateControl : public engine::Component {
public:
    void OnCreate() override;
    void OnRemove() override;

    const engine::Sequence& RotateSequence() const { return _rotateSequence; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void SimpleRotateObject();

    bool _isLoop = false;
    engine::Ease _rotateEaseType = engine::Ease::Linear;
    engine::Vec3 _rotateValue{0.0f};
    float _rotateSpeed = 1.0f;
    engine::Sequence _rotateSequence;
};
