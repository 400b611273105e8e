// Tween: making tweens (values, transform shortcuts, the time scale), their options and kills,
// all on the tween module of the current world.
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Makes tweens in the current TweenManager and hands back light handles that hold only an id.
// Factories wrap a getter, a setter and an end value in a driver and pass it to Create; the
// shortcuts on a Transform also pass the target and its object's token. Options and queries look
// the record up again by id on every call, so a handle may outlive its tween: options then do
// nothing and queries give zero or false. Only the making of tweens reports a missing manager; the
// other calls stay quiet.
TweenManager* Manager(const char* what) {
    TweenManager* m = TweenManager::Current();
    // A world being torn down makes no tweens, without a fuss: removal callbacks may try.
    if (!m && !World::Current())
        Log::Error(std::string("TWEEN: ") + what + " needs a running world; nothing was made");
    return m;
}

// Gives null both when there is no manager and when the id is not found. Callers use the pointer
// at once and never store it.
TweenRecord* Record(TweenId id) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Find(id) : nullptr;
}

template <class T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
    // Checked before anything is made, because calling an empty std::function throws. The empty
    // handle returned on failure can still be chained on.
    if (!getter || !setter) {
        Log::Error("TWEEN: Tween::To needs both a getter and a setter; nothing was made");
        return {};
    }
    TweenManager* m = Manager("Tween::To");
    if (!m) return {};
    // The getter is only moved into the driver, not called here, so this function reads no start
    // value.
    return Tween(m->Create(ValueDriver<T>{std::move(getter), std::move(setter), end, end}, duration));
}

// A shortcut's tween writes to `t`: its target is the transform and its object is watched.
Tween MakeOnTransform(Transform& t, TweenDriver driver, float duration) {
    TweenManager* m = Manager("a transform tween");
    if (!m) return {};
    // The transform's address is the target, the same pointer that Kill(const Transform&) hands to
    // KillTarget.
    return Tween(m->Create(std::move(driver), duration, &t, t.GetSceneObject().Token()));
}

// One world axis (0 = x, 1 = y, 2 = z); the other two stay free for other tweens.
Tween MoveAxis(Transform& t, int axis, float end, float duration) {
    // The lambdas run long after this function has returned, so they capture the pointer and the
    // axis by value.
    Transform* p = &t;
    return MakeOnTransform(t,
                           ValueDriver<float>{[p, axis] { return p->Position()[axis]; },
                                              [p, axis](float v) {
                                                  // The position is read again on every write so that
                                                  // the other two axes keep what others gave them:
                                                  // writing 5 to x at (1, 2, 3) sets (5, 2, 3).
                                                  Vec3 pos = p->Position();
                                                  pos[axis] = v;
                                                  p->SetPosition(pos);
                                              },
                                              end, end},
                           duration);
}

}  // namespace

// ---- Making tweens. -------------------------------------------------------------------------

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    // T is deduced from the getter, the setter and the end value together, so all three must agree
    // on the type.
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return MakeValue(std::move(g), std::move(s), end, duration);
}
Tween Tween::To(std::function<Quat()> g, std::function<void(Quat)> s, Quat end, float duration) {
    // A rotation has to be a unit quaternion, so the end is brought to length 1 here; the getter's
    // value is not touched.
    return MakeValue(std::move(g), std::move(s), glm::normalize(end), duration);
}

Tween Tween::Move(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    // Reads and writes the world position, whereas LocalMove works on the local one.
    return MakeOnTransform(
        t, ValueDriver<Vec3>{[p] { return p->Position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, end},
        duration);
}
Tween Tween::MoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration);
}
Tween Tween::MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration);
}
Tween Tween::MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration);
}
Tween Tween::LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return MakeOnTransform(t,
                           ValueDriver<Vec3>{[p] { return p->LocalPosition(); },
                                             [p](Vec3 v) { p->SetLocalPosition(v); }, end, end},
                           duration);
}

Tween Tween::Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    Transform* p = &t;
    // This mode tweens the three angles as plain numbers, so an end beyond a full turn is really
    // travelled through. A quaternion holds only an orientation and would lose the extra turns.
    if (mode == RotateMode::FastBeyond360)
        return MakeOnTransform(t,
                               ValueDriver<Vec3>{[p] { return p->EulerAngles(); },
                                                 [p](Vec3 e) { p->SetEulerAngles(e); }, endEuler, endEuler},
                               duration);
    // The end is converted once, when the tween is made; from then on only quaternions are
    // blended.
    const Quat end = EulerToQuat(endEuler);
    return MakeOnTransform(
        t, ValueDriver<Quat>{[p] { return p->Rotation(); }, [p](Quat q) { p->SetRotation(q); }, end, end},
        duration);
}

Tween Tween::LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    Transform* p = &t;
    // Same choice as in Rotate, on the local angles and the local rotation.
    if (mode == RotateMode::FastBeyond360)
        return MakeOnTransform(
            t,
            ValueDriver<Vec3>{[p] { return p->LocalEulerAngles(); },
                              [p](Vec3 e) { p->SetLocalEulerAngles(e); }, endEuler, endEuler},
            duration);
    const Quat end = EulerToQuat(endEuler);
    return MakeOnTransform(t,
                           ValueDriver<Quat>{[p] { return p->LocalRotation(); },
                                             [p](Quat q) { p->SetLocalRotation(q); }, end, end},
                           duration);
}

Tween Tween::LookAt(Transform& t, Vec3 point, float duration, Vec3 up) {
    // The driver receives the point and the up vector rather than a finished end rotation, so none
    // is worked out here.
    return MakeOnTransform(t, LookAtDriver{&t, point, up}, duration);
}

Tween Tween::Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return MakeOnTransform(
        t, ValueDriver<Vec3>{[p] { return p->LocalScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, end},
        duration);
}
Tween Tween::Scale(Transform& t, float uniformEnd, float duration) {
    // A uniform end of 1.2 becomes (1.2, 1.2, 1.2), so all three axes end up equal even if they
    // started apart.
    return Scale(t, Vec3(uniformEnd), duration);
}

Tween Tween::BlendableRotateBy(Transform& t, Vec3 byEuler, float duration) {
    // Takes an amount to turn by, not an end rotation, and so needs a driver of its own instead of
    // a getter and setter pair.
    return MakeOnTransform(t, BlendRotateDriver{&t, byEuler}, duration);
}

Tween Tween::TimeScale(float end, float duration) {
    // Time's scale is global, so the lambdas capture nothing and no target is passed; SetTarget
    // can give the tween one.
    return To([] { return Time::TimeScale(); }, [](float v) { Time::SetTimeScale(v); }, end, duration);
}

Sequence Tween::NewSequence() {
    TweenManager* m = Manager("Tween::NewSequence");
    // Without a manager the result is a default Sequence, on which building calls can still be
    // chained.
    return m ? Sequence(m->CreateSequence()) : Sequence();
}

// ---- Kills. ---------------------------------------------------------------------------------

int Tween::Kill(const Transform& target, bool complete) {
    // Asks for the manager directly instead of through Manager, so killing when no manager exists
    // returns 0 and logs nothing.
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(&target, complete) : 0;
}
int Tween::Kill(const Object& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(&target, complete) : 0;
}
int Tween::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}
int Tween::RunningCount() {
    TweenManager* m = TweenManager::Current();
    return m ? m->RunningCount() : 0;
}

// ---- Options. -------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenRecord* r = Record(id_)) {
        r->ease = ease;
        r->overshoot = overshootOrAmplitude;
        r->period = period;
        // Clearing the flag lets the latest SetEase win when a curve was set before.
        r->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenRecord* r = Record(id_)) {
        // The named ease stays in the record; useCurve decides between the two.
        r->curve = curve;
        r->useCurve = true;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record(id_)) {
        // Any negative count becomes -1, for endless, and 0 becomes 1: -5 gives -1, 0 gives 1 and
        // 3 stays 3.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Zero, negative and NaN delays all end up as 0, since none of them compares greater than 0.
    if (TweenRecord* r = Record(id_)) r->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenRecord* r = Record(id_)) r->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Transform& target) {
    if (TweenRecord* r = Record(id_)) {
        // The key and the watched token change together, so the tween does not keep watching the
        // object of its former target. The key is the transform's own address, while the token
        // comes from its scene object.
        r->targetKey = &target;
        r->WatchTarget(target.GetSceneObject().Token());
    }
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenRecord* r = Record(id_)) {
        r->targetKey = &target;
        r->WatchTarget(target.Token());
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A record holds one callback, so a second call replaces the first. If the record is gone, the
    // callback is dropped without being run.
    if (TweenRecord* r = Record(id_)) r->onComplete = std::move(callback);
    return *this;
}

// ---- Control and state. ---------------------------------------------------------------------

void Tween::Kill(bool complete) {
    // The handle keeps its id after the kill, and IsActive looks it up anew.
    if (TweenManager* m = TweenManager::Current()) m->Kill(id_, complete);
}

bool Tween::IsActive() const {
    return Record(id_) != nullptr;
}

float Tween::Duration() const {
    const TweenRecord* r = Record(id_);
    // A result of 0 can also mean that the record is gone; IsActive tells the two apart.
    return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record(id_);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record(id_);
    return r ? r->completedLoops : 0;
}

}  // namespace engine
