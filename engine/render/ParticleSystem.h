// ParticleSystem: sparks, flames, frost and dust as camera-facing billboards (additive glow by
// default). Particles are simulated on the CPU in the update phase, with scaled time, unless the
// world's RenderWorld says that nothing will draw them (a headless run without a screenshot):
// they are purely visual, and no game code reads them.
//
// One cycle lasts `duration` seconds: `rateOverTime` particles a second, plus each burst
// [time, count] once when the cycle's clock passes its time. A looping system starts the next
// cycle (and its bursts) at once; another stops emitting at the end of its cycle and its
// particles live out their lifetimes. Each particle gets a random lifetime, speed and size from
// the [min, max] pairs; its size is scaled by `sizeOverLifetime` (a curve over 0..1 of its life,
// none: 1) and its colour multiplied by `colorOverLifetime` (colours spread evenly over its life,
// none: white). Deactivating the object clears the particles; with `playOnEnable` the effect
// starts afresh each time its object is activated.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"
#include "engine/render/Material.h"

namespace engine {

class TypeRegistry;
class RenderWorld;

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class ParticleSpace { World, Local };

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position{0.0f};  // in the simulation space
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        Color startColor;
    };

    static void RegisterType(TypeRegistry& registry);

    // Starts a new cycle (nothing happens if it is emitting already).
    void Play();
    // Stops emitting; the particles live out their lives, or vanish with `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, outside the cycle's schedule (up to maxParticles).
    void Emit(int count);
    // Advances by `dt` seconds (Update does this with the frame's scaled delta).
    void Simulate(float dt);

    bool IsPlaying() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float CycleTime() const { return time_; }

    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    Vec3 WorldPositionOf(const Particle& p) const;
    const Material* DrawnMaterial() const { return material.get(); }

    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

    float duration = 2.0f;
    bool looping = true;
    bool playOnEnable = true;
    Vec2 startLifetime{1.0f, 1.0f};
    Vec2 startSpeed{2.0f, 2.0f};
    Vec2 startSize{0.3f, 0.3f};
    Color startColor = Color::White();
    float rateOverTime = 10.0f;
    std::vector<Vec2> bursts;  // [time in the cycle, count]
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;          // where particles start, around the object
    float coneAngle = 20.0f;           // Cone: degrees from `direction`
    Vec3 direction{0.0f, 1.0f, 0.0f};  // Cone and Hemisphere: local axis particles fly along
    float gravity = 0.0f;              // times 9.81 m/s^2, downward
    float drag = 0.0f;                 // share of the speed lost per second
    AnimationCurve sizeOverLifetime;
    std::vector<Color> colorOverLifetime;
    int maxParticles = 500;
    ParticleSpace simulationSpace = ParticleSpace::World;
    int randomSeed = 0;                  // 0: a different sequence for each system
    std::shared_ptr<Material> material;  // none: the default additive glow

private:
    void EmitOne();
    void Restart();
    float RandomRange(const Vec2& range);
    Vec3 RandomInSphere();

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool seeded_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    size_t nextBurst_ = 0;
    std::vector<Vec2> sortedBursts_;
    RenderWorld* registeredIn_ = nullptr;
    uint32_t listIndex_ = 0;  // in its list of registeredIn_
};

}  // namespace engine
