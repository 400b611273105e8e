// CoroutineTemplate: the interpolation core, waits and repetitions.
#include "routines/CoroutineTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpHead.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;

// Builds timed jobs as coroutines and wraps them in items that run on a component. Base,
// WaitAndDo, DoAfterNextFrame, Repeat and the callback form of CheckInternetConnection only make a
// Routine; Started puts it in an item that starts at once, and Chained puts it in a chain item
// that starts by itself only as the head. Callbacks and settings are passed by value into the
// coroutine, so they live as long as the job does. Settings copies the curve it is given, so the
// caller's curve may go away afterwards; a null curve means a linear one.
CoroutineTemplate::Settings::Settings(bool invokeOnce, float delay_, bool pingPong_, bool repeat_,
                                      float interval_, const engine::AnimationCurve* curve_)
    : invokeOnceBeforeDelay(invokeOnce),
      delay(delay_),
      pingPong(pingPong_),
      repeat(repeat_),
      interval(interval_),
      curve(curve_ ? *curve_ : engine::AnimationCurve::Linear()) {}

// The factor is not clamped, so a curve that goes outside 0 to 1 overshoots the end colours
// instead of stopping at them.
engine::Color CoroutineTemplate::LerpColor(const engine::Color& a, const engine::Color& b, float k) {
    return engine::LerpUnclamped(a, b, k);
}
// Unclamped as well: from 0 to 10 with k = 1.2 a component becomes 0 + 10 * 1.2 = 12.
engine::Vec2 CoroutineTemplate::LerpVector2(const engine::Vec2& a, const engine::Vec2& b, float k) {
    return a + (b - a) * k;
}
engine::Vec3 CoroutineTemplate::LerpVector3(const engine::Vec3& a, const engine::Vec3& b, float k) {
    return a + (b - a) * k;
}
engine::Quat CoroutineTemplate::LerpRotation(const engine::Quat& a, const engine::Quat& b, float k) {
    // Component-wise and normalised; the shorter arc is taken so a turn never goes the long way.
    return engine::Nlerp(a, b, k);
}

// Turns elapsed time into a progress of 0 to 1, sends it through the curve and hands the result to
// action. A pass ends on an exact end value whatever the frame times were. With time = 1 and
// frames of 0.4 s the progress values are 0, 0.4, 0.8 and then 1. A time of 0 or less skips the
// loops, so nothing is divided by it and only the closing value is delivered.
Routine CoroutineTemplate::BaseCor(float time, std::function<void(float)> action, std::function<void()> onEnd,
                                   SettingsRef settings) {
    // Everything below reads settings without a null test, so the defaults must be in place first.
    if (!settings) settings = std::make_shared<Settings>();
    // Capturing by reference works across the waits because action and settings are parameters
    // kept in the same coroutine frame as this lambda. The action receives the curve's value, not
    // the raw progress, so even the closing call gives 1 only if the curve does.
    auto deliver = [&](float x) {
        if (action) action(settings->curve.Evaluate(x));
    };
    // The delay is served once, before the first pass, and not again on repeats. The early call
    // with progress 0 belongs to it: without a delay it is skipped, since the first pass starts at
    // 0 anyway.
    if (settings->delay > 0.0f) {
        if (settings->invokeOnceBeforeDelay) deliver(0.0f);
        co_await WaitSeconds(settings->delay);
    }
    // The settings object is shared, not copied, so a change made to it while the job runs is seen
    // here, for instance clearing repeat to let the current pass be the last.
    do {
        float t = 0.0f;
        // The value goes out before the wait, so the first call comes without losing a frame. The
        // step that reaches or passes time leaves the loop undelivered, and the exact end value
        // below takes its place.
        while (t < time) {
            deliver(t / time);
            co_await NextFrame();
            t += engine::Time::DeltaTime();
        }
        if (settings->pingPong) {
            // Restarting from time, not from the overshot t, makes the way back begin at exactly
            // 1. With time = 1 and frames of 0.4 s it delivers 1, 0.6, 0.2 and then the closing 0.
            // Each direction takes about time seconds, so a ping-pong pass lasts about twice that.
            t = time;
            while (t > 0.0f) {
                deliver(t / time);
                co_await NextFrame();
                t -= engine::Time::DeltaTime();
            }
            deliver(0.0f);
        } else {
            deliver(1.0f);
        }
        // Called after each pass, so a repeating job calls it many times. A ping-pong pass calls
        // it only after the way back, not at the turning point.
        if (onEnd) onEnd();
        // The interval is waited for even when nothing repeats. The job therefore ends one
        // interval after onEnd, and a chained item that follows starts only then.
        co_await WaitSeconds(settings->interval);
    } while (settings->repeat);
}

// Not a coroutine itself: it passes the arguments on and returns the routine that BaseCor made.
Routine CoroutineTemplate::Base(float time, std::function<void(float)> action, std::function<void()> onEnd,
                                SettingsRef settings) {
    return BaseCor(time, std::move(action), std::move(onEnd), std::move(settings));
}
// The typed overloads differ in the start and end values and in the lerp function they hand over,
// which blends between the two by the factor it is given.
Routine CoroutineTemplate::Base(float time, float from, float to, std::function<void(float)> action,
                                std::function<void()> onEnd, SettingsRef settings) {
    return BaseCor<float>(time, from, to, &LerpFloat, std::move(action), std::move(onEnd),
                          std::move(settings));
}
Routine CoroutineTemplate::Base(float time, engine::Color from, engine::Color to,
                                std::function<void(engine::Color)> action, std::function<void()> onEnd,
                                SettingsRef settings) {
    return BaseCor<engine::Color>(time, from, to, &LerpColor, std::move(action), std::move(onEnd),
                                  std::move(settings));
}
Routine CoroutineTemplate::Base(float time, engine::Vec2 from, engine::Vec2 to,
                                std::function<void(engine::Vec2)> action, std::function<void()> onEnd,
                                SettingsRef settings) {
    return BaseCor<engine::Vec2>(time, from, to, &LerpVector2, std::move(action), std::move(onEnd),
                                 std::move(settings));
}
Routine CoroutineTemplate::Base(float time, engine::Vec3 from, engine::Vec3 to,
                                std::function<void(engine::Vec3)> action, std::function<void()> onEnd,
                                SettingsRef settings) {
    return BaseCor<engine::Vec3>(time, from, to, &LerpVector3, std::move(action), std::move(onEnd),
                                 std::move(settings));
}
Routine CoroutineTemplate::Base(float time, engine::Quat from, engine::Quat to,
                                std::function<void(engine::Quat)> action, std::function<void()> onEnd,
                                SettingsRef settings) {
    return BaseCor<engine::Quat>(time, from, to, &LerpRotation, std::move(action), std::move(onEnd),
                                 std::move(settings));
}

// The action is called without a test, so it must hold a callable; an empty std::function throws
// std::bad_function_call.
Routine CoroutineTemplate::WaitAndDo(float time, std::function<void()> action) {
    co_await WaitSeconds(time);
    action();
}

Routine CoroutineTemplate::DoAfterNextFrame(std::function<void()> action) {
    co_await NextFrame();
    action();
}

// Waits before each action, unlike the overload with a range. With 3 repetitions and an interval
// of 2 the actions get 0, 1 and 2 at about 2, 4 and 6 seconds, and onEnd follows the last one
// directly. With 0 or fewer repetitions there is no action and onEnd is called at once.
Routine CoroutineTemplate::Repeat(int repetitions, float interval, std::function<void(int)> action,
                                  std::function<void()> onEnd) {
    for (int i = 0; i < repetitions; ++i) {
        co_await WaitSeconds(interval);
        action(i);
    }
    if (onEnd) onEnd();
}

// Acts first and waits afterwards, so action(0) comes without a delay and onEnd comes one wait
// after the last action. With the range 1 to 1 and 3 repetitions the actions fall at about 0, 1
// and 2 seconds and onEnd at 3.
Routine CoroutineTemplate::Repeat(int repetitions, engine::Vec2 interval, std::function<void(int)> action,
                                  std::function<void()> onEnd) {
    for (int i = 0; i < repetitions; ++i) {
        action(i);
        // The wait is drawn anew on each round, with x as the lower and y as the upper bound.
        co_await WaitSeconds(engine::Random::Range(interval.x, interval.y));
    }
    if (onEnd) onEnd();
}

// Has no end of its own and so takes no onEnd: it runs until it is stopped, for example through
// the item that holds it. The first action comes before the first wait.
Routine CoroutineTemplate::Repeat(float interval, std::function<void(int)> action) {
    for (int i = 0;; ++i) {
        action(i);
        co_await WaitSeconds(interval);
    }
}

Routine CoroutineTemplate::Repeat(engine::Vec2 interval, std::function<void(int)> action) {
    for (int i = 0;; ++i) {
        action(i);
        co_await WaitSeconds(engine::Random::Range(interval.x, interval.y));
    }
}

// The item starts the job in its constructor and the job's first step runs there. A callback that
// is due before the first wait is therefore called before the caller has the returned item, and
// must not rely on it.
CoroutineItemRef CoroutineTemplate::Started(engine::Component* owner, Routine job) {
    return std::make_shared<CoroutineItem>(owner, std::move(job), true);
}

// The plain forms all work alike: make the job, then start it. Without a delay and with a time
// above 0, action gets its first value during this call.
CoroutineItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, float time,
                                                  std::function<void(float)> action,
                                                  std::function<void()> onEnd, SettingsRef settings) {
    return Started(owner, Base(time, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, float time, float from, float to,
                                                  std::function<void(float)> action,
                                                  std::function<void()> onEnd, SettingsRef settings) {
    return Started(owner, Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, float time, engine::Color from,
                                                  engine::Color to, std::function<void(engine::Color)> action,
                                                  std::function<void()> onEnd, SettingsRef settings) {
    return Started(owner, Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, float time, engine::Vec2 from,
                                                  engine::Vec2 to, std::function<void(engine::Vec2)> action,
                                                  std::function<void()> onEnd, SettingsRef settings) {
    return Started(owner, Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, float time, engine::Vec3 from,
                                                  engine::Vec3 to, std::function<void(engine::Vec3)> action,
                                                  std::function<void()> onEnd, SettingsRef settings) {
    return Started(owner, Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, float time, engine::Quat from,
                                                  engine::Quat to, std::function<void(engine::Quat)> action,
                                                  std::function<void()> onEnd, SettingsRef settings) {
    return Started(owner, Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineItemRef CoroutineTemplate::WaitAndDoCoroutine(engine::Component* owner, float time,
                                                       std::function<void()> action) {
    return Started(owner, WaitAndDo(time, std::move(action)));
}
CoroutineItemRef CoroutineTemplate::DoAfterNextFrameCoroutine(engine::Component* owner,
                                                              std::function<void()> action) {
    return Started(owner, DoAfterNextFrame(std::move(action)));
}
// With this fixed interval nothing is called during the start unless repetitions is 0 or less,
// when onEnd is.
CoroutineItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, int repetitions, float interval,
                                                    std::function<void(int)> action,
                                                    std::function<void()> onEnd) {
    return Started(owner, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
// Here action(0) runs during the call itself, because this job acts before it waits.
CoroutineItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, int repetitions,
                                                    engine::Vec2 interval, std::function<void(int)> action,
                                                    std::function<void()> onEnd) {
    return Started(owner, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
CoroutineItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, float interval,
                                                    std::function<void(int)> action) {
    return Started(owner, Repeat(interval, std::move(action)));
}
CoroutineItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, engine::Vec2 interval,
                                                    std::function<void(int)> action) {
    return Started(owner, Repeat(interval, std::move(action)));
}

// A head starts at once; any other item only stores its job until it is linked. Then stops the
// item it is given and links a copy, so to stop or extend the chain later, keep what Then returns
// and not the item passed in. The item must be owned by a shared_ptr, since Then takes a weak link
// from it.
CoroutineChainItemRef CoroutineTemplate::Chained(engine::Component* owner, bool head, Routine job) {
    return std::make_shared<CoroutineChainItem>(owner, std::move(job), head);
}

// The bool right after the owner selects the chained form. With repeat set, the job does not end
// while the flag stays set, so an item linked behind it is not started.
CoroutineChainItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                                       std::function<void(float)> action,
                                                       std::function<void()> onEnd, SettingsRef settings) {
    return Chained(owner, chainHead, Base(time, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                                       float from, float to,
                                                       std::function<void(float)> action,
                                                       std::function<void()> onEnd, SettingsRef settings) {
    return Chained(owner, chainHead,
                   Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                                       engine::Color from, engine::Color to,
                                                       std::function<void(engine::Color)> action,
                                                       std::function<void()> onEnd, SettingsRef settings) {
    return Chained(owner, chainHead,
                   Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                                       engine::Vec2 from, engine::Vec2 to,
                                                       std::function<void(engine::Vec2)> action,
                                                       std::function<void()> onEnd, SettingsRef settings) {
    return Chained(owner, chainHead,
                   Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                                       engine::Vec3 from, engine::Vec3 to,
                                                       std::function<void(engine::Vec3)> action,
                                                       std::function<void()> onEnd, SettingsRef settings) {
    return Chained(owner, chainHead,
                   Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
CoroutineChainItemRef CoroutineTemplate::LerpCoroutine(engine::Component* owner, bool chainHead, float time,
                                                       engine::Quat from, engine::Quat to,
                                                       std::function<void(engine::Quat)> action,
                                                       std::function<void()> onEnd, SettingsRef settings) {
    return Chained(owner, chainHead,
                   Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
}
// The flag comes last here, not after the owner, and its presence is what selects the chained
// form.
CoroutineChainItemRef CoroutineTemplate::WaitAndDoCoroutine(engine::Component* owner, float time,
                                                            std::function<void()> action, bool chianHead) {
    return Chained(owner, chianHead, WaitAndDo(time, std::move(action)));
}
CoroutineChainItemRef CoroutineTemplate::DoAfterNextFrameCoroutine(engine::Component* owner,
                                                                   std::function<void()> action,
                                                                   bool chianHead) {
    return Chained(owner, chianHead, DoAfterNextFrame(std::move(action)));
}
// For an item that is not the head, the count and the first interval begin when the chain reaches
// it, not when it is made.
CoroutineChainItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, bool chainHead,
                                                         int repetitions, float interval,
                                                         std::function<void(int)> action,
                                                         std::function<void()> onEnd) {
    return Chained(owner, chainHead, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
CoroutineChainItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, bool chainHead,
                                                         int repetitions, engine::Vec2 interval,
                                                         std::function<void(int)> action,
                                                         std::function<void()> onEnd) {
    return Chained(owner, chainHead, Repeat(repetitions, interval, std::move(action), std::move(onEnd)));
}
// This job never ends by itself, so it fits only as the last item of a chain; one linked behind it
// would not be started.
CoroutineChainItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, bool chainHead,
                                                         float interval, std::function<void(int)> action) {
    return Chained(owner, chainHead, Repeat(interval, std::move(action)));
}
CoroutineChainItemRef CoroutineTemplate::RepeatCoroutine(engine::Component* owner, bool chainHead,
                                                         engine::Vec2 interval,
                                                         std::function<void(int)> action) {
    return Chained(owner, chainHead, Repeat(interval, std::move(action)));
}

// Sends one HEAD request and reports through callback whether it was answered with 200. The
// callback is called once if the job runs to its end and not at all if it is stopped before. A
// refused address is reported before the first wait, so the callback may run inside the call that
// starts the job.
Routine CoroutineTemplate::CheckInternetConnection(std::function<void(bool)> callback, float timeout,
                                                   std::string echoServer) {
    bool result = true;
    auto request = std::make_unique<engine::HttpHead>(echoServer);
    if (request->IsRefused()) {
        // Without an answer the caller would wait for ever: report offline instead.
        engine::Log::Warning("CheckInternetConnection: " + request->Error() + "; reporting no connection");
        if (callback) callback(false);
        co_return;
    }
    // Written as a negation so that NaN is replaced too, along with 0 and negative values. The job
    // goes on with the default of 5 seconds instead of giving up.
    if (!(timeout > 0.0f)) {
        engine::Log::Warning("CheckInternetConnection: the time-out must be greater than 0 seconds; using " +
                             std::to_string(ConnectivitySettings::DefaultTimeout));
        timeout = ConnectivitySettings::DefaultTimeout;
    }
    request->SetTimeout(timeout);
    co_await request->Send();
    const engine::HttpResult outcome = request->Result();
    // Having no transport or protocol error is not enough: the code must be exactly 200, so an
    // answer of 204 counts as no connection.
    result = result && outcome != engine::HttpResult::ConnectionError &&
             outcome != engine::HttpResult::ProtocolError && request->ResponseCode() == 200;
    // The result has already been worked out, so the request can be released before the callback
    // runs; code there that starts another check does not overlap with this request object.
    request.reset();
    if (callback) callback(result);
}

// The inner call passes a callback first, not an owner, and so resolves to the overload that
// returns a Routine rather than to this one.
CoroutineItemRef CoroutineTemplate::CheckInternetConnection(engine::Component* owner,
                                                            std::function<void(bool)> callback, float timeout,
                                                            std::string echoServer) {
    return Started(owner, CheckInternetConnection(std::move(callback), timeout, std::move(echoServer)));
}
// As a later link the request is made only when the chain gets there. The next item starts after
// the callback has returned, whatever the result was, so a chain that depends on being online must
// check that itself.
CoroutineChainItemRef CoroutineTemplate::CheckInternetConnection(engine::Component* owner, bool chainHead,
                                                                 std::function<void(bool)> callback,
                                                                 float timeout, std::string echoServer) {
    return Chained(owner, chainHead,
                   CheckInternetConnection(std::move(callback), timeout, std::move(echoServer)));
}
