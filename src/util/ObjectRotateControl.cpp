// ObjectRotateControl: the turning sequence.
#include "util/ObjectRotateControl.h"

#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

// Registers the turn's settings, then runs them as one tween sequence that Awake builds and
// OnDestroy kills. The settings must be in place before Awake, since the sequence is built from
// them once and never rebuilt here.
void ObjectRotateControl::RegisterType(engine::TypeRegistry& r) {
    r.Component<ObjectRotateControl>("ObjectRotateControl")
        .Field("_isLoop", &ObjectRotateControl::_isLoop)
        .Field("_rotateEaseType", &ObjectRotateControl::_rotateEaseType)
        .Field("_rotateValue", &ObjectRotateControl::_rotateValue)
        .Field("_rotateSpeed", &ObjectRotateControl::_rotateSpeed)
        .Validate([](const ObjectRotateControl& c, engine::FieldErrors& e) {
            // The negated comparison also refuses NaN, which a plain `_rotateSpeed < 0` would let
            // through; 0 is accepted.
            if (!(c._rotateSpeed >= 0.0f)) e.Add("_rotateSpeed", "must not be negative");
        });
}

void ObjectRotateControl::OnCreate() {
    SimpleRotateObject();
}

void ObjectRotateControl::OnRemove() {
    _rotateSequence.Kill();
}

void ObjectRotateControl::SimpleRotateObject() {
    engine::Transform& t = GetTransform();
    _rotateSequence = engine::Tween::NewSequence();
    _rotateSequence.SetTarget(t).Append(
        engine::Tween::BlendableRotateBy(t, _rotateValue, _rotateSpeed).SetEase(_rotateEaseType));
    if (_isLoop) _rotateSequence.SetLoops(-1);
}
