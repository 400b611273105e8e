// CoroutineTweens: the toolkit's ready-made interpolations for common targets: the colour or
// only the opacity of an interface graphic, and the position, scale or angles of a transform,
// restricted to chosen axes and, for position and angles, in world or local space. They run on
// the typed interpolations of CoroutineTemplate, so duration, curve, delay, ping-pong, repeat
// and interval work exactly as there.
//
// Each builder captures, when it is called, what it animates, the axes, the space and the
// start value; a job built now and run later therefore starts from that captured value.
// Position and scale write only the driven components and keep whatever the others are at
// each step (something else may move them meanwhile); angles hold the undriven ones at their
// captured start. Angles are interpolated as plain numbers: 350 to 10 turns 340 degrees back.
// An Axis outside X..ALL drives nothing, and the routine still runs its course.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "routines/CoroutineChainItem.h"
#include "routines/CoroutineTemplate.h"

class CoroutineTweens : public CoroutineTemplate {
public:
    using Axis = CoroutineTemplate::Axis;
    using Space = engine::Space;  // World, or Self for local

    // Builders (the job, not started).
    static engine::Routine ChangeColor(float time, engine::Graphic* graphic, engine::Color to,
                                       std::function<void()> onEnd = {}, SettingsRef settings = {});
    static engine::Routine MoveTo(engine::Transform* transform, engine::Vec3 target, float time,
                                  Axis scaleAxes, Space space, std::function<void()> onEnd = {},
                                  SettingsRef settings = {});
    static engine::Routine ScaleTo(engine::Transform* transform, engine::Vec3 target, float time,
                                   Axis scaleAxes, std::function<void()> onEnd = {},
                                   SettingsRef settings = {});
    static engine::Routine Rotate(engine::Transform* transform, engine::Vec3 target, float time,
                                  Axis scaleAxes, Space space, std::function<void()> onEnd = {},
                                  SettingsRef settings = {});

    // Starters: build on the owner and start at once.
    static CoroutineItemRef ChangeColor(engine::Component* owner, float time, engine::Graphic* graphic,
                                        engine::Color to, std::function<void()> onEnd = {},
                                        SettingsRef settings = {});
    static CoroutineItemRef ChangeAlpha(engine::Component* owner, float time, engine::Graphic* graphic,
                                        float to, std::function<void()> onEnd = {},
                                        SettingsRef settings = {});
    static CoroutineItemRef MoveTo(engine::Component* owner, engine::Vec3 target, float time,
                                   Axis axis = Axis::ALL, Space space = Space::World,
                                   std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef MoveTo(engine::Component* owner, engine::Transform* transform,
                                   engine::Vec3 target, float time, Axis axis = Axis::ALL,
                                   Space space = Space::World, std::function<void()> onEnd = {},
                                   SettingsRef settings = {});
    // Relative: the transform's position in `space` now, plus (x, y, z).
    static CoroutineItemRef MoveTo(engine::Component* owner, float time, float x = 0, float y = 0,
                                   float z = 0, Axis axis = Axis::ALL, Space space = Space::World,
                                   std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef MoveTo(engine::Component* owner, float time, engine::Transform* transform,
                                   float x = 0, float y = 0, float z = 0, Axis axis = Axis::ALL,
                                   Space space = Space::World, std::function<void()> onEnd = {},
                                   SettingsRef settings = {});
    static CoroutineItemRef ScaleTo(engine::Component* owner, engine::Vec3 target, float time,
                                    Axis axis = Axis::ALL, std::function<void()> onEnd = {},
                                    SettingsRef settings = {});
    static CoroutineItemRef ScaleTo(engine::Component* owner, engine::Transform* transform,
                                    engine::Vec3 target, float time, Axis axis = Axis::ALL,
                                    std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef RotateTo(engine::Component* owner, float time, engine::Vec3 target,
                                     Axis axis = Axis::ALL, Space space = Space::World,
                                     std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef RotateTo(engine::Component* owner, float time, engine::Transform* transform,
                                     engine::Vec3 target, Axis axis = Axis::ALL, Space space = Space::World,
                                     std::function<void()> onEnd = {}, SettingsRef settings = {});
    // Relative: the transform's angles in `space` now, plus `value` or (x, y, z).
    static CoroutineItemRef Rotate(engine::Component* owner, float time, engine::Vec3 value,
                                   Axis axis = Axis::ALL, Space space = Space::World,
                                   std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef Rotate(engine::Component* owner, float time, engine::Transform* transform,
                                   engine::Vec3 value, Axis axis = Axis::ALL, Space space = Space::World,
                                   std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef Rotate(engine::Component* owner, float time, float x = 0, float y = 0,
                                   float z = 0, Axis axis = Axis::ALL, Space space = Space::World,
                                   std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef Rotate(engine::Component* owner, float time, engine::Transform* transform,
                                   float x = 0, float y = 0, float z = 0, Axis axis = Axis::ALL,
                                   Space space = Space::World, std::function<void()> onEnd = {},
                                   SettingsRef settings = {});

    // Chain twins: the same jobs, with their start values read now; started as a chain head
    // when `chainHead` is true, otherwise waiting for Then.
    static CoroutineChainItemRef ChangeColor(engine::Component* owner, bool chainHead, float time,
                                             engine::Graphic* graphic, engine::Color to,
                                             std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef ChangeAlpha(engine::Component* owner, bool chainHead, float time,
                                             engine::Graphic* graphic, float to,
                                             std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef MoveTo(engine::Component* owner, bool chainHead, engine::Vec3 target,
                                        float time, Axis axis = Axis::ALL, Space space = Space::World,
                                        std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef MoveTo(engine::Component* owner, bool chainHead,
                                        engine::Transform* transform, engine::Vec3 target, float time,
                                        Axis axis = Axis::ALL, Space space = Space::World,
                                        std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef MoveTo(engine::Component* owner, bool chainHead, float time, float x = 0,
                                        float y = 0, float z = 0, Axis axis = Axis::ALL,
                                        Space space = Space::World, std::function<void()> onEnd = {},
                                        SettingsRef settings = {});
    static CoroutineChainItemRef MoveTo(engine::Component* owner, bool chainHead, float time,
                                        engine::Transform* transform, float x = 0, float y = 0, float z = 0,
                                        Axis axis = Axis::ALL, Space space = Space::World,
                                        std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef ScaleTo(engine::Component* owner, bool chainHead, engine::Vec3 target,
                                         float time, Axis axis = Axis::ALL, std::function<void()> onEnd = {},
                                         SettingsRef settings = {});
    static CoroutineChainItemRef ScaleTo(engine::Component* owner, bool chainHead,
                                         engine::Transform* transform, engine::Vec3 target, float time,
                                         Axis axis = Axis::ALL, std::function<void()> onEnd = {},
                                         SettingsRef settings = {});
    static CoroutineChainItemRef RotateTo(engine::Component* owner, bool chainHead, float time,
                                          engine::Vec3 target, Axis axis = Axis::ALL,
                                          Space space = Space::World, std::function<void()> onEnd = {},
                                          SettingsRef settings = {});
    static CoroutineChainItemRef RotateTo(engine::Component* owner, bool chainHead, float time,
                                          engine::Transform* transform, engine::Vec3 target,
                                          Axis axis = Axis::ALL, Space space = Space::World,
                                          std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef Rotate(engine::Component* owner, bool chainHead, float time,
                                        engine::Vec3 value, Axis axis = Axis::ALL, Space space = Space::World,
                                        std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef Rotate(engine::Component* owner, bool chainHead, float time,
                                        engine::Transform* transform, engine::Vec3 value,
                                        Axis axis = Axis::ALL, Space space = Space::World,
                                        std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef Rotate(engine::Component* owner, bool chainHead, float time, float x = 0,
                                        float y = 0, float z = 0, Axis axis = Axis::ALL,
                                        Space space = Space::World, std::function<void()> onEnd = {},
                                        SettingsRef settings = {});
    static CoroutineChainItemRef Rotate(engine::Component* owner, bool chainHead, float time,
                                        engine::Transform* transform, float x = 0, float y = 0, float z = 0,
                                        Axis axis = Axis::ALL, Space space = Space::World,
                                        std::function<void()> onEnd = {}, SettingsRef settings = {});

    // The components an axis value drives (1 driven, 0 not); all 0 for a value outside X..ALL.
    static engine::Vec3 DrivenComponents(Axis axis);

private:
    // The jobs of the starters, with their targets worked out at the call.
    static engine::Routine AlphaJob(float time, engine::Graphic* graphic, float to,
                                    std::function<void()> onEnd, SettingsRef settings);
    static engine::Routine MoveByJob(engine::Transform* transform, float time, engine::Vec3 by, Axis axis,
                                     Space space, std::function<void()> onEnd, SettingsRef settings);
    static engine::Routine RotateByJob(engine::Transform* transform, float time, engine::Vec3 by, Axis axis,
                                       Space space, std::function<void()> onEnd, SettingsRef settings);
};
