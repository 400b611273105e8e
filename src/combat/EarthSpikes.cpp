// EarthSpikes: the rise-hold-retract sequence and the one-target contact.
#include "combat/EarthSpikes.h"

#include "combat/CastTarget.h"
#include "combat/CombatEvents.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"

// Plays one timed animation and touches at most one target on the way. Start builds a sequence
// that moves blendShapeValue, Update copies that value to the mesh each frame, and both contact
// callbacks meet in Contact. No field is registered, so the timings can be changed only in code.
void EarthSpikes::RegisterType(engine::TypeRegistry& r) {
    r.Component<EarthSpikes>("EarthSpikes");
}

void EarthSpikes::Start() {
    CombatEvents::OnSpikesRose.Raise();
    mySequence = engine::Tween::NewSequence();
    // The tweens below last 0.1 + 2 + 2 = 4.1 s, which leaves 0.4 s to spare; a sequence longer
    // than kLifeSeconds would be cut off.
    engine::Destroy(&GetSceneObject(), kLifeSeconds);
    engine::Transform& t = GetTransform();
    const engine::Vec3 e = t.EulerAngles();
    // Pitch is replaced, yaw turned halfway round and roll kept: a yaw of 30 becomes 210.
    t.SetEulerAngles({-90.0f, e.y + 180.0f, e.z});
    mySkinnedMeshrenderer = Get<engine::SkinnedMeshRenderer>();
    if (!mySkinnedMeshrenderer) mySkinnedMeshrenderer = FindInChildren<engine::SkinnedMeshRenderer>();

    auto get = [this] { return blendShapeValue; };
    auto set = [this](float v) { blendShapeValue = v; };
    // The second tween runs from 0 to 0 and serves as the hold. The sinking is inserted at 2.0 s,
    // just before the retraction starts at 2.1 s.
    mySequence.Append(engine::Tween::To(get, set, 0.0f, 0.1f).SetEase(engine::Ease::Linear).SetTarget(*this))
        .Append(engine::Tween::To(get, set, 0.0f, 2.0f).SetEase(engine::Ease::Linear).SetTarget(*this))
        .Append(engine::Tween::To(get, set, 100.0f, 2.0f).SetEase(engine::Ease::Linear).SetTarget(*this))
        .Insert(2.0f, engine::Tween::MoveY(t, t.Position().y - kSinkDepth, 2.0f));
    mySequence.SetTarget(*this);
}

void EarthSpikes::Update() {
    if (mySkinnedMeshrenderer) mySkinnedMeshrenderer->SetBlendShapeWeight(0, blendShapeValue);
}

void EarthSpikes::OnOverlapBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}
void EarthSpikes::OnContactBegin(engine::Collider& other) {
    Contact(other.GetSceneObject());
}

void EarthSpikes::Contact(engine::SceneObject& other) {
    // A wall counts as the one target too: spikes left standing before it would stop the casts
    // that follow.
    const CastTarget* target = other.Get<CastTarget>();
    const bool wall = target && target->TargetShape() == CastTarget::Shape::wall;
    if (!other.CompareTag("Enemy") && !wall) return;
    // Only the collider goes; the object stays to finish its animation.
    if (auto* own = Get<engine::Collider>()) engine::Destroy(own);
}
