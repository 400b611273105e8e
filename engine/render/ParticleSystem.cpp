// ParticleSystem: emission schedule, simulation and content registration.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
// Source of seeds for systems whose randomSeed is 0. Each takes the current value and moves it on
// by 7919, so the first gets 12345 and the second 20264. It is atomic so that two systems seeding
// at once still get different values.
std::atomic<uint32_t> g_seedCounter{12345u};
constexpr float kGravity = 9.81f;
}  // namespace

// Joins the world before playing, because Restart looks at registeredIn_ to decide whether to
// reserve room for particles.
void ParticleSystem::OnActivate() {
    RenderWorld::Join(registeredIn_, listIndex_, &RenderWorld::particleSystems, this);
    if (playOnEnable) {
        // Play returns at once while emitting_ is set, so it is cleared first to make sure the
        // cycle restarts.
        emitting_ = false;
        Play();
    }
}

void ParticleSystem::OnDeactivate() {
    RenderWorld::Leave(registeredIn_, listIndex_, &RenderWorld::particleSystems, this);
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    // A system that is in no world still simulates; only a world that has switched simulation off
    // skips the step.
    if (registeredIn_ && !registeredIn_->simulateParticles) return;  // nothing draws them
    Simulate(Time::DeltaTime());
}

// Rewinds the cycle but leaves living particles alone. The generator is seeded only the first
// time, so a replay continues the random sequence rather than repeating it, and a later change of
// randomSeed has no effect.
void ParticleSystem::Restart() {
    if (!seeded_) {
        rng_.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : g_seedCounter.fetch_add(7919u));
        seeded_ = true;
    }
    // Room for the cap at once, so that emitting never allocates; a world that leaves its
    // particles still needs none.
    if (!registeredIn_ || registeredIn_->simulateParticles)
        particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    // Simulate walks this sorted copy with nextBurst_, which only works in time order. The public
    // list keeps its own order, and edits to it count from the next Restart.
    sortedBursts_ = bursts;
    std::sort(sortedBursts_.begin(), sortedBursts_.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
}

void ParticleSystem::Play() {
    if (emitting_) return;
    Restart();
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

// Works on a system that was never played: Restart then seeds the generator but leaves emitting_
// unset. A count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    if (!seeded_) Restart();
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::RandomRange(const Vec2& range) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return range.x + (range.y - range.x) * d(rng_);
}

// Draws points in the enclosing cube until one falls inside the unit ball, which takes about two
// tries on average. Normalizing the result gives evenly spread directions; normalizing raw cube
// points would favour the corners.
Vec3 ParticleSystem::RandomInSphere() {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (;;) {
        const Vec3 v(d(rng_), d(rng_), d(rng_));
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped; living ones are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A direction of nearly zero length cannot be normalized, so up stands in for it.
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : kUp;
    Vec3 start(0.0f), dir = axis;
    switch (shape) {
        case ParticleShape::Point: {
            const Vec3 r = RandomInSphere();
            dir = glm::length(r) > 1e-6f ? glm::normalize(r) : axis;
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            Vec3 r = RandomInSphere();
            if (glm::length(r) < 1e-6f) r = axis;
            dir = glm::normalize(r);
            // Mirrors the lower half onto the upper one, which keeps the spread even without
            // drawing again.
            if (shape == ParticleShape::Hemisphere && glm::dot(dir, axis) < 0.0f)
                dir = glm::reflect(dir, axis);
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 lands at half of shapeRadius.
            start = dir * (shapeRadius * std::cbrt(std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_)));
            break;
        }
        case ParticleShape::Cone: {
            // A direction within coneAngle of the axis, uniform over the cap; the start point on
            // a disc of shapeRadius across the axis.
            std::uniform_real_distribution<float> d(0.0f, 1.0f);
            const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
            // Equal steps in cosine cover equal areas of the cap. With coneAngle 60, cosMax is 0.5
            // and a draw of 0.5 gives 0.75, about 41 degrees from the axis.
            const float cosT = 1.0f - d(rng_) * (1.0f - cosMax);
            // Rounding could push the difference just below zero, and the root would then be NaN.
            const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
            const float phi = d(rng_) * glm::two_pi<float>();
            // The helper must not be parallel to the axis, or the cross product vanishes and
            // cannot be normalized.
            const Vec3 helper = std::abs(axis.y) < 0.99f ? kUp : kRight;
            const Vec3 u = glm::normalize(glm::cross(helper, axis));
            const Vec3 v = glm::cross(axis, u);
            dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
            // The square root spreads starts evenly over the disc's area: a draw of 0.25 lands at
            // half of shapeRadius.
            const float rr = shapeRadius * std::sqrt(d(rng_));
            const float a = d(rng_) * glm::two_pi<float>();
            start = (u * std::cos(a) + v * std::sin(a)) * rr;
            break;
        }
    }
    Particle p;
    // SizeOf and ColorOf divide by the lifetime, so it is kept above zero.
    p.lifetime = std::max(1e-3f, RandomRange(startLifetime));
    p.startSize = RandomRange(startSize);
    p.startColor = startColor;
    const Vec3 velocity = dir * RandomRange(startSpeed);
    // In world space the transform is applied once, at birth, so particles stay behind when the
    // object moves. In local space WorldPositionOf applies it on each call, so they follow.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(start);
        p.velocity = t.TransformDirection(velocity);
    } else {
        p.position = start;
        p.velocity = velocity;
    }
    particles_.push_back(p);
}

// Moves the existing particles before emitting, so new ones begin at age 0 at their start point. A
// negative dt counts as zero.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what exists; the dead are swapped out (draw order does not matter for glow).
    Vec3 pull(0.0f, -kGravity * gravity, 0.0f);
    // Gravity points down in the world, so for local particles it is turned into the object's
    // space; a tilted object's particles still fall downward.
    if (simulationSpace == ParticleSpace::Local) pull = GetTransform().InverseTransformDirection(pull);
    // This form stays above zero however long the step, so drag never reverses a particle: drag 2
    // over 0.5 s keeps half the speed.
    const float keep = drag > 0.0f ? 1.0f / (1.0f + drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes this slot and has not been aged yet, so the index stays
            // where it is.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;

    time_ += dt;
    // One long step may span several cycles. With duration 2, a looping clock at 4.2 finishes one
    // cycle, runs all of the next, then fires the bursts up to 0.2 of a third.
    for (;;) {
        const float cycleEnd = std::min(time_, duration);
        // A burst set exactly at `duration` still fires in the ending cycle; one set later never
        // does.
        while (nextBurst_ < sortedBursts_.size() && sortedBursts_[nextBurst_].x <= cycleEnd) {
            Emit(static_cast<int>(sortedBursts_[nextBurst_].y));
            ++nextBurst_;
        }
        if (time_ < duration) break;
        if (!looping) {
            emitting_ = false;
            break;
        }
        time_ -= duration;
        nextBurst_ = 0;
        // Subtracting a zero duration makes no progress, so without this the loop would not end.
        if (duration <= 0.0f) break;
    }
    // Carries the fraction of a particle between steps. At 10 a second and steps of 0.016 s each
    // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += rateOverTime * dt;
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    if (emitting_) Emit(n);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.startSize * (sizeOverLifetime.Empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.startColor;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color over = colorOverLifetime.front();
    if (colorOverLifetime.size() > 1) {
        const float x = life * static_cast<float>(colorOverLifetime.size() - 1);
        // Keeps i + 1 in range at the end of life. With three colours, life 0.75 gives x = 1.5,
        // halfway from the second to the third; life 1 gives i = 1 and weight 1, the last colour.
        const size_t i = std::min(static_cast<size_t>(x), colorOverLifetime.size() - 2);
        over = LerpUnclamped(colorOverLifetime[i], colorOverLifetime[i + 1], x - static_cast<float>(i));
    }
    return {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b,
            p.startColor.a * over.a};
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

void ParticleSystem::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                            {"Sphere", ParticleShape::Sphere},
                                                            {"Hemisphere", ParticleShape::Hemisphere},
                                                            {"Cone", ParticleShape::Cone}});
    EnumRegistry::Register<ParticleSpace>("ParticleSpace",
                                          {{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("direction", &ParticleSystem::direction)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("material", &ParticleSystem::material)
        .Validate([](const ParticleSystem& p, FieldErrors& e) {
            if (p.duration <= 0) e.Add("duration", "must be more than 0");
            if (p.startLifetime.x <= 0 || p.startLifetime.y < p.startLifetime.x)
                e.Add("startLifetime", "must be [min, max] with 0 < min <= max");
            if (p.startSpeed.y < p.startSpeed.x) e.Add("startSpeed", "must be [min, max] with min <= max");
            if (p.startSize.x < 0 || p.startSize.y < p.startSize.x)
                e.Add("startSize", "must be [min, max] with 0 <= min <= max");
            if (p.rateOverTime < 0) e.Add("rateOverTime", "must not be negative");
            for (size_t i = 0; i < p.bursts.size(); ++i) {
                // Simulate casts the count to int, which would silently drop a fraction.
                if (p.bursts[i].x < 0 || p.bursts[i].y < 0 || p.bursts[i].y != std::floor(p.bursts[i].y))
                    e.Add("bursts",
                          "item " + std::to_string(i) + ": expected [time >= 0, a whole count >= 0]");
            }
            // Restart reserves room for the whole cap at once, so this also bounds each system's
            // memory. Zero is allowed and emits nothing.
            if (p.maxParticles < 0 || p.maxParticles > 100000)
                e.Add("maxParticles", "must be from 0 to 100000");
            if (p.drag < 0) e.Add("drag", "must not be negative");
        });
}

}  // namespace engine
