// CoroutineTweens: colour, position, scale and angle interpolations on the typed core.
#include "routines/CoroutineTweens.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

using engine::Vec3;

namespace {

// Reads the position in the space the tween works in. It pairs with SetPositionIn: a step must
// read and write in the same space, or the components Mix keeps would be world numbers stored as
// local ones, or the reverse.
Vec3 PositionIn(const engine::Transform& t, engine::Space s) {
    return s == engine::Space::World ? t.Position() : t.LocalPosition();
}
void SetPositionIn(engine::Transform& t, engine::Space s, const Vec3& p) {
    if (s == engine::Space::World)
        t.SetPosition(p);
    else
        t.SetLocalPosition(p);
}
// The angle counterpart of PositionIn. It is called only while a job is being built, for the start
// value and for a relative target; the running steps of Rotate do not read angles back.
Vec3 AnglesIn(const engine::Transform& t, engine::Space s) {
    return s == engine::Space::World ? t.EulerAngles() : t.LocalEulerAngles();
}
void SetAnglesIn(engine::Transform& t, engine::Space s, const Vec3& a) {
    if (s == engine::Space::World)
        t.SetEulerAngles(a);
    else
        t.SetLocalEulerAngles(a);
}
// Chooses per component between two vectors: a mask component above 0 takes `driven`, otherwise
// `keep` stays. With keep (1, 2, 3), driven (7, 8, 9) and mask (1, 0, 1) the result is (7, 2, 9).
// Nothing is blended here; `driven` arrives already interpolated.
Vec3 Mix(const Vec3& keep, const Vec3& driven, const Vec3& mask) {
    return {mask.x > 0 ? driven.x : keep.x, mask.y > 0 ? driven.y : keep.y, mask.z > 0 ? driven.z : keep.z};
}
// Moves the job into a new shared item, so the routine belongs to that item and the caller holds
// the item as its handle. The single-job starters below end here, while the chain twins go through
// Chained.
CoroutineItemRef StartOn(engine::Component* owner, engine::Routine job) {
    return std::make_shared<CoroutineItem>(owner, std::move(job));
}
// The transform as a weak reference to its object, so a removed one is left alone.
engine::Ref<engine::SceneObject> ObjectOf(engine::Transform* t) {
    // A null transform gives an empty reference. The builders that use it can then still return a
    // job, whose steps find no object and write nothing.
    return engine::Ref<engine::SceneObject>(t ? &t->GetSceneObject() : nullptr);
}

}  // namespace

// Turns an axis choice into the mask that Mix tests component by component, so the step functions
// need no switch of their own. XZ, for example, gives (1, 0, 1): x and z follow the tween and y is
// kept.
Vec3 CoroutineTweens::DrivenComponents(Axis axis) {
    switch (axis) {
        case Axis::X:
            return {1, 0, 0};
        case Axis::Y:
            return {0, 1, 0};
        case Axis::Z:
            return {0, 0, 1};
        case Axis::XY:
            return {1, 1, 0};
        case Axis::XZ:
            return {1, 0, 1};
        case Axis::YZ:
            return {0, 1, 1};
        case Axis::ALL:
            return {1, 1, 1};
    }
    // Reached only by a value outside the enumerators, such as an integer cast to Axis. A new
    // enumerator needs its own case above, or it ends here and drives nothing.
    return {0, 0, 0};
}

engine::Routine CoroutineTweens::ChangeColor(float time, engine::Graphic* graphic, engine::Color to,
                                             std::function<void()> onEnd, SettingsRef settings) {
    // The start colour is read once, at build time. White only fills the place of a start value
    // when there is no graphic; it is not written anywhere, because the reference below is then
    // empty.
    const engine::Color from = graphic ? graphic->color : engine::Color::White();
    engine::Ref<engine::Graphic> ref(graphic);
    return Base(
        time, from, to,
        [ref](engine::Color c) {
            // Tested at every step, since the graphic may be removed while the job runs or waits.
            // The whole colour is assigned, opacity included, so a change made to any channel by
            // other code lasts only until the next step.
            if (ref) ref->color = c;
        },
        std::move(onEnd), std::move(settings));
}

engine::Routine CoroutineTweens::MoveTo(engine::Transform* t, Vec3 target, float time, Axis axes, Space space,
                                        std::function<void()> onEnd, SettingsRef settings) {
    // All three components are captured even when fewer are driven; the mask discards the
    // interpolated values of the others later. The origin is only a filler for a null transform.
    const Vec3 start = t ? PositionIn(*t, space) : Vec3(0.0f);
    const Vec3 mask = DrivenComponents(axes);
    auto object = ObjectOf(t);
    return Base(
        time, start, target,
        [object, mask, space](Vec3 v) {
            if (!object) return;
            // The transform is fetched again through the checked object at each step. The raw
            // pointer `t` is not captured, because it could outlive the object it belongs to.
            engine::Transform& tr = object->GetTransform();
            // The current position is read back so that the undriven components survive. Driving X
            // from 0 to 10, a step at factor 0.5 writes x = 5; if other code has meanwhile moved y
            // to 4, y stays 4.
            SetPositionIn(tr, space, Mix(PositionIn(tr, space), v, mask));
        },
        std::move(onEnd), std::move(settings));
}

engine::Routine CoroutineTweens::ScaleTo(engine::Transform* t, Vec3 target, float time, Axis axes,
                                         std::function<void()> onEnd, SettingsRef settings) {
    // Scale has no space parameter: both the start value and every write use the local scale. The
    // filler for a null transform is 1, the neutral scale.
    const Vec3 start = t ? t->LocalScale() : Vec3(1.0f);
    const Vec3 mask = DrivenComponents(axes);
    auto object = ObjectOf(t);
    return Base(
        time, start, target,
        [object, mask](Vec3 v) {
            if (!object) return;
            engine::Transform& tr = object->GetTransform();
            // As with positions, the undriven components are taken from the present scale and not
            // from the captured start, so two jobs driving different axes of one transform can run
            // side by side.
            tr.SetLocalScale(Mix(tr.LocalScale(), v, mask));
        },
        std::move(onEnd), std::move(settings));
}

engine::Routine CoroutineTweens::Rotate(engine::Transform* t, Vec3 target, float time, Axis axes, Space space,
                                        std::function<void()> onEnd, SettingsRef settings) {
    const Vec3 start = t ? AnglesIn(*t, space) : Vec3(0.0f);
    const Vec3 mask = DrivenComponents(axes);
    auto object = ObjectOf(t);
    // Worked out once, at build time, because this job needs a special case that position and
    // scale do not. With an empty mask those two write back the value they have just read, whereas
    // here Mix would return the captured start.
    const bool drivesNothing = mask == Vec3(0.0f);
    return Base(
        time, start, target,
        [object, mask, space, start, drivesNothing](Vec3 v) {
            // Without the second test, an axis value that drives nothing would still force the
            // object back to its starting angles at every step and undo rotation coming from
            // elsewhere.
            if (!object || drivesNothing) return;
            // The undriven angles come from `start` and not from the transform. Different sets of
            // Euler angles can describe the same rotation, so values read back in mid-turn need
            // not match the ones written. The price is that two jobs turning different axes of one
            // transform overwrite each other.
            SetAnglesIn(object->GetTransform(), space, Mix(start, v, mask));
        },
        std::move(onEnd), std::move(settings));
}

engine::Routine CoroutineTweens::AlphaJob(float time, engine::Graphic* graphic, float to,
                                          std::function<void()> onEnd, SettingsRef settings) {
    // Starts from the graphic's present colour and replaces only the opacity, so both ends of the
    // tween share the same red, green and blue. Fading (1, 0, 0, 1) to 0 passes (1, 0, 0, 0.5)
    // halfway. Those three channels are still written at each step, with the values captured here.
    engine::Color target = graphic ? graphic->color : engine::Color::White();
    target.a = to;
    return ChangeColor(time, graphic, target, std::move(onEnd), std::move(settings));
}

engine::Routine CoroutineTweens::MoveByJob(engine::Transform* t, float time, Vec3 by, Axis axis, Space space,
                                           std::function<void()> onEnd, SettingsRef settings) {
    // The offset becomes a fixed target at the call, so repeated runs cover the same stretch and
    // do not add up. From (1, 2, 3) by (5, 5, 0) the target is (6, 7, 3); with Axis::X only x
    // moves, to 6. The transform must not be null, as it is read before MoveTo can check it.
    return MoveTo(t, PositionIn(*t, space) + by, time, axis, space, std::move(onEnd), std::move(settings));
}

engine::Routine CoroutineTweens::RotateByJob(engine::Transform* t, float time, Vec3 by, Axis axis,
                                             Space space, std::function<void()> onEnd, SettingsRef settings) {
    // Adding to the start angle keeps the direction and size of the turn: 350 plus 20 gives 370,
    // so the tween goes 20 degrees forward. An offset of 720 likewise makes two full turns. The
    // transform must not be null here either.
    return Rotate(t, AnglesIn(*t, space) + by, time, axis, space, std::move(onEnd), std::move(settings));
}

// The starters: each builds its job and starts it on the owner.

CoroutineItemRef CoroutineTweens::ChangeColor(engine::Component* owner, float time, engine::Graphic* graphic,
                                              engine::Color to, std::function<void()> onEnd,
                                              SettingsRef settings) {
    return StartOn(owner, ChangeColor(time, graphic, to, std::move(onEnd), std::move(settings)));
}

CoroutineItemRef CoroutineTweens::ChangeAlpha(engine::Component* owner, float time, engine::Graphic* graphic,
                                              float to, std::function<void()> onEnd, SettingsRef settings) {
    return StartOn(owner, AlphaJob(time, graphic, to, std::move(onEnd), std::move(settings)));
}

// Target before time selects the absolute move; time before the coordinates selects the relative
// one further down. The owner's own transform is animated, so `owner` must not be null.
CoroutineItemRef CoroutineTweens::MoveTo(engine::Component* owner, Vec3 target, float time, Axis axis,
                                         Space space, std::function<void()> onEnd, SettingsRef settings) {
    return MoveTo(owner, &owner->GetTransform(), target, time, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItemRef CoroutineTweens::MoveTo(engine::Component* owner, engine::Transform* t, Vec3 target,
                                         float time, Axis axis, Space space, std::function<void()> onEnd,
                                         SettingsRef settings) {
    // The transform as first argument picks the builder, which returns a job, and not one of the
    // starters that share its name. The animated transform may belong to an object other than the
    // owner.
    return StartOn(owner, MoveTo(t, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

// The offsets default to 0 but the axis to ALL, so an offset left out still holds its component at
// the start value for the whole run. To move x by 5 and leave y and z free for other code, pass
// Axis::X as well.
CoroutineItemRef CoroutineTweens::MoveTo(engine::Component* owner, float time, float x, float y, float z,
                                         Axis axis, Space space, std::function<void()> onEnd,
                                         SettingsRef settings) {
    return MoveTo(owner, time, &owner->GetTransform(), x, y, z, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItemRef CoroutineTweens::MoveTo(engine::Component* owner, float time, engine::Transform* t, float x,
                                         float y, float z, Axis axis, Space space,
                                         std::function<void()> onEnd, SettingsRef settings) {
    return StartOn(owner,
                   MoveByJob(t, time, Vec3(x, y, z), axis, space, std::move(onEnd), std::move(settings)));
}

// Scaling is offered only towards an absolute target; there is no relative form as there is for
// position and angles.
CoroutineItemRef CoroutineTweens::ScaleTo(engine::Component* owner, Vec3 target, float time, Axis axis,
                                          std::function<void()> onEnd, SettingsRef settings) {
    return ScaleTo(owner, &owner->GetTransform(), target, time, axis, std::move(onEnd), std::move(settings));
}

CoroutineItemRef CoroutineTweens::ScaleTo(engine::Component* owner, engine::Transform* t, Vec3 target,
                                          float time, Axis axis, std::function<void()> onEnd,
                                          SettingsRef settings) {
    return StartOn(owner, ScaleTo(t, target, time, axis, std::move(onEnd), std::move(settings)));
}

CoroutineItemRef CoroutineTweens::RotateTo(engine::Component* owner, float time, Vec3 target, Axis axis,
                                           Space space, std::function<void()> onEnd, SettingsRef settings) {
    return RotateTo(owner, time, &owner->GetTransform(), target, axis, space, std::move(onEnd),
                    std::move(settings));
}

CoroutineItemRef CoroutineTweens::RotateTo(engine::Component* owner, float time, engine::Transform* t,
                                           Vec3 target, Axis axis, Space space, std::function<void()> onEnd,
                                           SettingsRef settings) {
    // The builder called Rotate takes absolute angles, so it serves RotateTo directly. The
    // starters called Rotate are relative and go through RotateByJob. From y = 30, RotateTo with
    // 90 ends at 90, while Rotate with 90 ends at 120.
    return StartOn(owner, Rotate(t, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineItemRef CoroutineTweens::Rotate(engine::Component* owner, float time, Vec3 value, Axis axis,
                                         Space space, std::function<void()> onEnd, SettingsRef settings) {
    return Rotate(owner, time, &owner->GetTransform(), value, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItemRef CoroutineTweens::Rotate(engine::Component* owner, float time, engine::Transform* t,
                                         Vec3 value, Axis axis, Space space, std::function<void()> onEnd,
                                         SettingsRef settings) {
    // RotateByJob is needed here: handing `value` straight to the Rotate builder would make it the
    // final angles and not an amount to turn by.
    return StartOn(owner, RotateByJob(t, time, value, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineItemRef CoroutineTweens::Rotate(engine::Component* owner, float time, float x, float y, float z,
                                         Axis axis, Space space, std::function<void()> onEnd,
                                         SettingsRef settings) {
    return Rotate(owner, time, &owner->GetTransform(), Vec3(x, y, z), axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineItemRef CoroutineTweens::Rotate(engine::Component* owner, float time, engine::Transform* t, float x,
                                         float y, float z, Axis axis, Space space,
                                         std::function<void()> onEnd, SettingsRef settings) {
    // Packs the three numbers into a vector and forwards to the overload above, so both spellings
    // share one path. As with the relative move, an angle left at 0 is still held at its start
    // unless the axis excludes it.
    return Rotate(owner, time, t, Vec3(x, y, z), axis, space, std::move(onEnd), std::move(settings));
}

// The chain twins: the same jobs, built now, started as a head or left for Then.

CoroutineChainItemRef CoroutineTweens::ChangeColor(engine::Component* owner, bool chainHead, float time,
                                                   engine::Graphic* graphic, engine::Color to,
                                                   std::function<void()> onEnd, SettingsRef settings) {
    // The job is complete before Chained sees it, so the start colour is the one the graphic has
    // at this call, even if the item runs much later in its chain.
    return Chained(owner, chainHead, ChangeColor(time, graphic, to, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::ChangeAlpha(engine::Component* owner, bool chainHead, float time,
                                                   engine::Graphic* graphic, float to,
                                                   std::function<void()> onEnd, SettingsRef settings) {
    // The red, green and blue of the target are captured at this call too. Linked behind a
    // ChangeColor built at the same time, the fade would show the colour from before that change.
    return Chained(owner, chainHead, AlphaJob(time, graphic, to, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::MoveTo(engine::Component* owner, bool chainHead, Vec3 target,
                                              float time, Axis axis, Space space, std::function<void()> onEnd,
                                              SettingsRef settings) {
    return MoveTo(owner, chainHead, &owner->GetTransform(), target, time, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineChainItemRef CoroutineTweens::MoveTo(engine::Component* owner, bool chainHead, engine::Transform* t,
                                              Vec3 target, float time, Axis axis, Space space,
                                              std::function<void()> onEnd, SettingsRef settings) {
    // A later link does not pick up where the previous one stopped. With the object at x = 0, a
    // move to 5 linked to a move to 8 starts its second part at 0 again, because both starts were
    // read when the items were built.
    return Chained(owner, chainHead,
                   MoveTo(t, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::MoveTo(engine::Component* owner, bool chainHead, float time, float x,
                                              float y, float z, Axis axis, Space space,
                                              std::function<void()> onEnd, SettingsRef settings) {
    return MoveTo(owner, chainHead, time, &owner->GetTransform(), x, y, z, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineChainItemRef CoroutineTweens::MoveTo(engine::Component* owner, bool chainHead, float time,
                                              engine::Transform* t, float x, float y, float z, Axis axis,
                                              Space space, std::function<void()> onEnd,
                                              SettingsRef settings) {
    // Offsets in a chain are measured from the position at this call. From x = 0, links of 5 and
    // then 3 built together run 0 to 5 and then 0 to 3, not on to 8; for a continued path, build
    // the second item once the first has finished.
    return Chained(owner, chainHead,
                   MoveByJob(t, time, Vec3(x, y, z), axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::ScaleTo(engine::Component* owner, bool chainHead, Vec3 target,
                                               float time, Axis axis, std::function<void()> onEnd,
                                               SettingsRef settings) {
    return ScaleTo(owner, chainHead, &owner->GetTransform(), target, time, axis, std::move(onEnd),
                   std::move(settings));
}

CoroutineChainItemRef CoroutineTweens::ScaleTo(engine::Component* owner, bool chainHead, engine::Transform* t,
                                               Vec3 target, float time, Axis axis,
                                               std::function<void()> onEnd, SettingsRef settings) {
    // The start scale is likewise taken now. Components outside the axis are read at each step, so
    // what an earlier link did to them is kept.
    return Chained(owner, chainHead, ScaleTo(t, target, time, axis, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::RotateTo(engine::Component* owner, bool chainHead, float time,
                                                Vec3 target, Axis axis, Space space,
                                                std::function<void()> onEnd, SettingsRef settings) {
    return RotateTo(owner, chainHead, time, &owner->GetTransform(), target, axis, space, std::move(onEnd),
                    std::move(settings));
}

CoroutineChainItemRef CoroutineTweens::RotateTo(engine::Component* owner, bool chainHead, float time,
                                                engine::Transform* t, Vec3 target, Axis axis, Space space,
                                                std::function<void()> onEnd, SettingsRef settings) {
    // Undriven angles are part of the captured start as well. A link that turns only Y therefore
    // puts X and Z back to their values at this call, even if an earlier link has changed them.
    return Chained(owner, chainHead,
                   Rotate(t, target, time, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::Rotate(engine::Component* owner, bool chainHead, float time,
                                              Vec3 value, Axis axis, Space space, std::function<void()> onEnd,
                                              SettingsRef settings) {
    return Rotate(owner, chainHead, time, &owner->GetTransform(), value, axis, space, std::move(onEnd),
                  std::move(settings));
}

CoroutineChainItemRef CoroutineTweens::Rotate(engine::Component* owner, bool chainHead, float time,
                                              engine::Transform* t, Vec3 value, Axis axis, Space space,
                                              std::function<void()> onEnd, SettingsRef settings) {
    // The final angles are fixed here as present angles plus `value`, before any earlier link has
    // run. Two links of 90 built together at y = 0 both go from 0 to 90.
    return Chained(owner, chainHead,
                   RotateByJob(t, time, value, axis, space, std::move(onEnd), std::move(settings)));
}

CoroutineChainItemRef CoroutineTweens::Rotate(engine::Component* owner, bool chainHead, float time, float x,
                                              float y, float z, Axis axis, Space space,
                                              std::function<void()> onEnd, SettingsRef settings) {
    return Rotate(owner, chainHead, time, &owner->GetTransform(), Vec3(x, y, z), axis, space,
                  std::move(onEnd), std::move(settings));
}

CoroutineChainItemRef CoroutineTweens::Rotate(engine::Component* owner, bool chainHead, float time,
                                              engine::Transform* t, float x, float y, float z, Axis axis,
                                              Space space, std::function<void()> onEnd,
                                              SettingsRef settings) {
    // The vector form does the rest, so this overload shares its capture of start and target at
    // the call, and its need for a transform that is not null.
    return Rotate(owner, chainHead, time, t, Vec3(x, y, z), axis, space, std::move(onEnd),
                  std::move(settings));
}
