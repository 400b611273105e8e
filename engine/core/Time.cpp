// Time: static accessors of the current world's clock.
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// With no world, a clock at rest stands in (and the log says why), so reads are zero.
WorldClock& Clock() {
    if (World* w = RunningWorld("Time")) return w->Clock();
    static WorldClock atRest;
    atRest = WorldClock{};
    return atRest;
}
}  // namespace

float Time::DeltaTime() {
    return static_cast<float>(Clock().delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Clock().unscaledDelta);
}
double Time::Seconds() {
    return Clock().seconds;
}
double Time::UnscaledSeconds() {
    return Clock().unscaledSeconds;
}
float Time::TimeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::MaximumDeltaTime() {
    return Clock().maximumDelta;
}
void Time::SetMaximumDeltaTime(float s) {
    Clock().maximumDelta = s > 0.0f ? s : Clock().maximumDelta;
}
uint64_t Time::FrameCount() {
    return Clock().frameCount;
}
int Time::TargetFrameRate() {
    return Clock().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Clock().targetFrameRate = fps;
}

}  // namespace engine
