// CoroutineTemplate: short timed jobs run as frame routines of an owner component:
// interpolations (factor, float, colour, 2- and 3-component vectors, rotations) shaped by a
// curve, optionally delayed, mirrored and repeated; a call after a wait or after the next frame;
// calls repeated at a fixed or random interval; a check whether the device is online. All times
// are scaled game seconds, except the network time-out of the check, which is real time.
// Builders return the job without starting it; starters start it on `owner` and return its item.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"
#include "routines/ConnectivitySettings.h"
#include "routines/CoroutineChainItem.h"
#include "routines/CoroutineItem.h"

class CoroutineTemplate {
public:
    // Options of one interpolation. Shared with the running job, which reads each field when it
    // uses it: curve at every step; pingPong, interval and repeat at the end of each run; delay
    // and invokeOnceBeforeDelay once, at the start.
    class Settings {
    public:
        Settings() = default;
        Settings(bool invokeOnceBeforeDelay, float delay = 0.0f, bool pingPong = false, bool repeat = false,
                 float interval = 0.0f, const engine::AnimationCurve* curve = nullptr);

        bool invokeOnceBeforeDelay = false;
        float delay = 0.0f;
        bool pingPong = false;
        bool repeat = false;
        float interval = 0.0f;
        engine::AnimationCurve curve = engine::AnimationCurve::Linear();
    };
    using SettingsRef = std::shared_ptr<Settings>;

    // Which components of a 3-component value an animation drives; any other value drives none.
    enum class Axis { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };

    // Each read makes a new curve: keys (0, 0) and (1, 1), tangents 1 (linear) or 0 (ease in-out).
    static engine::AnimationCurve LinearCurve() { return engine::AnimationCurve::Linear(); }
    static engine::AnimationCurve EaseInOutCurve() { return engine::AnimationCurve::EaseInOut(); }

    // Interpolation functions, unclamped: a curve value outside [0, 1] goes beyond the ends.
    static float LerpFloat(const float& from, const float& to, float k) { return from + (to - from) * k; }
    static engine::Color LerpColor(const engine::Color& from, const engine::Color& to, float k);
    static engine::Vec2 LerpVector2(const engine::Vec2& from, const engine::Vec2& to, float k);
    static engine::Vec3 LerpVector3(const engine::Vec3& from, const engine::Vec3& to, float k);
    static engine::Quat LerpRotation(const engine::Quat& from, const engine::Quat& to, float k);

    // Builders.
    static engine::Routine Base(float time, std::function<void(float)> action,
                                std::function<void()> onEnd = {}, SettingsRef settings = {});
    static engine::Routine Base(float time, float from, float to, std::function<void(float)> action,
                                std::function<void()> onEnd = {}, SettingsRef settings = {});
    static engine::Routine Base(float time, engine::Color from, engine::Color to,
                                std::function<void(engine::Color)> action, std::function<void()> onEnd = {},
                                SettingsRef settings = {});
    static engine::Routine Base(float time, engine::Vec2 from, engine::Vec2 to,
                                std::function<void(engine::Vec2)> action, std::function<void()> onEnd = {},
                                SettingsRef settings = {});
    static engine::Routine Base(float time, engine::Vec3 from, engine::Vec3 to,
                                std::function<void(engine::Vec3)> action, std::function<void()> onEnd = {},
                                SettingsRef settings = {});
    static engine::Routine Base(float time, engine::Quat from, engine::Quat to,
                                std::function<void(engine::Quat)> action, std::function<void()> onEnd = {},
                                SettingsRef settings = {});
    static engine::Routine WaitAndDo(float time, std::function<void()> action);
    static engine::Routine DoAfterNextFrame(std::function<void()> action);
    static engine::Routine Repeat(int repetitions, float interval, std::function<void(int)> action,
                                  std::function<void()> onEnd);
    static engine::Routine Repeat(int repetitions, engine::Vec2 interval, std::function<void(int)> action,
                                  std::function<void()> onEnd);
    static engine::Routine Repeat(float interval, std::function<void(int)> action);
    static engine::Routine Repeat(engine::Vec2 interval, std::function<void(int)> action);

    // Starters.
    static CoroutineItemRef LerpCoroutine(engine::Component* owner, float time,
                                          std::function<void(float)> action, std::function<void()> onEnd = {},
                                          SettingsRef settings = {});
    static CoroutineItemRef LerpCoroutine(engine::Component* owner, float time, float from, float to,
                                          std::function<void(float)> action, std::function<void()> onEnd = {},
                                          SettingsRef settings = {});
    static CoroutineItemRef LerpCoroutine(engine::Component* owner, float time, engine::Color from,
                                          engine::Color to, std::function<void(engine::Color)> action,
                                          std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef LerpCoroutine(engine::Component* owner, float time, engine::Vec2 from,
                                          engine::Vec2 to, std::function<void(engine::Vec2)> action,
                                          std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef LerpCoroutine(engine::Component* owner, float time, engine::Vec3 from,
                                          engine::Vec3 to, std::function<void(engine::Vec3)> action,
                                          std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef LerpCoroutine(engine::Component* owner, float time, engine::Quat from,
                                          engine::Quat to, std::function<void(engine::Quat)> action,
                                          std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineItemRef WaitAndDoCoroutine(engine::Component* owner, float time,
                                               std::function<void()> action);
    static CoroutineItemRef DoAfterNextFrameCoroutine(engine::Component* owner, std::function<void()> action);
    static CoroutineItemRef RepeatCoroutine(engine::Component* owner, int repetitions, float interval,
                                            std::function<void(int)> action,
                                            std::function<void()> onEnd = {});
    static CoroutineItemRef RepeatCoroutine(engine::Component* owner, int repetitions, engine::Vec2 interval,
                                            std::function<void(int)> action,
                                            std::function<void()> onEnd = {});
    static CoroutineItemRef RepeatCoroutine(engine::Component* owner, float interval,
                                            std::function<void(int)> action);
    static CoroutineItemRef RepeatCoroutine(engine::Component* owner, engine::Vec2 interval,
                                            std::function<void(int)> action);

    // Chain twins: the same jobs as the starters, as chain items; started as a chain head only
    // when the flag is set, otherwise waiting to be linked with Then.
    static CoroutineChainItemRef LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                               std::function<void(float)> action,
                                               std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                               float from, float to, std::function<void(float)> action,
                                               std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                               engine::Color from, engine::Color to,
                                               std::function<void(engine::Color)> action,
                                               std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                               engine::Vec2 from, engine::Vec2 to,
                                               std::function<void(engine::Vec2)> action,
                                               std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                               engine::Vec3 from, engine::Vec3 to,
                                               std::function<void(engine::Vec3)> action,
                                               std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                               engine::Quat from, engine::Quat to,
                                               std::function<void(engine::Quat)> action,
                                               std::function<void()> onEnd = {}, SettingsRef settings = {});
    static CoroutineChainItemRef WaitAndDoCoroutine(engine::Component* owner, float time,
                                                    std::function<void()> action, bool chianHead);
    static CoroutineChainItemRef DoAfterNextFrameCoroutine(engine::Component* owner,
                                                           std::function<void()> action, bool chianHead);
    static CoroutineChainItemRef RepeatCoroutine(engine::Component* owner, bool chainHead, int repetitions,
                                                 float interval, std::function<void(int)> action,
                                                 std::function<void()> onEnd = {});
    static CoroutineChainItemRef RepeatCoroutine(engine::Component* owner, bool chainHead, int repetitions,
                                                 engine::Vec2 interval, std::function<void(int)> action,
                                                 std::function<void()> onEnd = {});
    static CoroutineChainItemRef RepeatCoroutine(engine::Component* owner, bool chainHead, float interval,
                                                 std::function<void(int)> action);
    static CoroutineChainItemRef RepeatCoroutine(engine::Component* owner, bool chainHead,
                                                 engine::Vec2 interval, std::function<void(int)> action);

    // Connectivity check: one HEAD request to `echoServer`; `callback` gets true only when the
    // answer is HTTP 200, false on any other status, a failure, `timeout` seconds without an
    // answer, or an address the web layer refuses (logged). The request runs off the main
    // thread; the routine waits on it frame by frame. A stop before the answer calls nothing.
    static engine::Routine CheckInternetConnection(std::function<void(bool)> callback, float timeout,
                                                   std::string echoServer);
    static CoroutineItemRef CheckInternetConnection(
        engine::Component* owner, std::function<void(bool)> callback,
        float timeout = ConnectivitySettings::DefaultTimeout,
        std::string echoServer = ConnectivitySettings::DefaultEchoServer);
    static CoroutineChainItemRef CheckInternetConnection(
        engine::Component* owner, bool chainHead, std::function<void(bool)> callback,
        float timeout = ConnectivitySettings::DefaultTimeout,
        std::string echoServer = ConnectivitySettings::DefaultEchoServer);

private:
    static engine::Routine BaseCor(float time, std::function<void(float)> action, std::function<void()> onEnd,
                                   SettingsRef settings);
    template <class T>
    static engine::Routine BaseCor(float time, T from, T to, T (*lerpFunc)(const T&, const T&, float),
                                   std::function<void(T)> action, std::function<void()> onEnd,
                                   SettingsRef settings) {
        // The ends are fixed now, when the job is built.
        std::function<void(float)> factor;
        if (action) factor = [from, to, lerpFunc, action](float k) { action(lerpFunc(from, to, k)); };
        return BaseCor(time, std::move(factor), std::move(onEnd), std::move(settings));
    }

protected:
    // Wraps a job in a started item, or in a chain item started as a head when `head` is true.
    static CoroutineItemRef Started(engine::Component* owner, engine::Routine job);
    static CoroutineChainItemRef Chained(engine::Component* owner, bool head, engine::Routine job);
};
