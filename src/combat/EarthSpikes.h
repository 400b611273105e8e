// EarthSpikes: the earth cast. The spikes shoot out of the ground (blend shape 0 from 100 to 0
// in 0.1 s), stay out for 2 s, then retract while sinking 2 units, and are gone after 4.5 s.
// They touch one target once: the first contact with an enemy or a wall removes their collider.
// The spikes' mesh is a skinned mesh renderer on this object or, when the mesh has to be
// turned to stand upright under the turn the spikes give themselves, on a child.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class TypeRegistry;
class Collider;
class SkinnedMeshRenderer;
}  // namespace engine

class EarthSpikes : public engine::Component {
public:
    static constexpr float kLifeSeconds = 4.5f;
    static constexpr float kSinkDepth = 2.0f;

    void Start() override;
    void Update() override;
    void OnOverlapBegin(engine::Collider& other) override;
    void OnContactBegin(engine::Collider& other) override;

    float BlendShapeValue() const { return blendShapeValue; }

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void Contact(engine::SceneObject& other);

    float blendShapeValue = 100.0f;
    engine::Ref<engine::SkinnedMeshRenderer> mySkinnedMeshrenderer;
    engine::Sequence mySequence;
};
