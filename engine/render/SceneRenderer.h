// SceneRenderer: draws a world's scene with GL ES 3.0 in the render phase of each frame.
// It draws nothing until Attach() is called with a current context (the windowed runner does
// this), so headless worlds never touch GL.
//
// One frame, in order: clear to the main camera's background; opaque meshes, batched by shader,
// mesh and texture and drawn instanced (skinned meshes one by one with their blend shapes);
// blob shadows; blended meshes back to front; additive meshes; particles; bars; world-space
// canvases; then the screen canvases of the interface; then the added passes (debug overlay).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuResources.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Shader.h"
#include "engine/render/UiRenderer.h"

namespace engine {

class Material;
class Mesh;
class Renderer;

// What the last frame cost and drew.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;  // meshes drawn (instanced or one by one)
    int culled = 0;         // meshes outside the view
    int particles = 0;
    int shadows = 0;
    int bars = 0;
    double submitSeconds = 0.0;  // CPU time from the start of the frame to its last GL call
};

class SceneRenderer : public WorldModule {
public:
    explicit SceneRenderer(World& world);
    ~SceneRenderer() override;

    // Compiles the shaders and makes the buffers in the current GL context. False with `error`
    // set if the context cannot run them.
    bool Attach(std::string& error);
    // Frees every GL object; call while the context is still current.
    void Detach();
    bool Attached() const { return attached_; }

    // Draws the scene as it stands into the current frame buffer (the render phase calls it).
    void Render();
    void OnRender() override;

    void AddPass(RenderPass* pass);
    void RemovePass(RenderPass* pass);

    const RenderStats& Stats() const { return stats_; }
    glm::ivec2 Viewport() const { return viewport_; }
    // The frame buffer as RGBA bytes, top row first (as image files store them).
    std::vector<uint8_t> ReadPixels() const;

private:
    struct InstanceData {
        float model[16];
        float color[4];
        float params[4];
        float extra[4];
    };
    struct DrawItem {
        int bucket;  // 0 opaque, 1 blended, 2 additive
        ShaderKind shader;
        uint64_t texture;
        uint64_t mesh;
        float depth;
        uint32_t instance;  // into instances_
        const Mesh* meshPtr;
        const Material* material;
        const Renderer* renderer;  // skinned ones read their weights from here
        bool skinned;
    };

    bool BuildGlObjects(std::string& error);
    void CollectMeshes(const RenderView& view);
    void DrawMeshes(const RenderView& view);
    void DrawShadows(const RenderView& view);
    void DrawParticles(const RenderView& view);
    void DrawBars(const RenderView& view);
    void UseProgram(GlProgram& program, const RenderView& view);
    void SetBucketState(int bucket);
    void UploadStream(uint32_t buffer, const void* data, size_t bytes, size_t& capacity);

    bool attached_ = false;
    glm::ivec2 viewport_{0, 0};
    uint64_t frame_ = 0;
    RenderStats stats_;
    std::vector<RenderPass*> passes_;

    GpuResources gpu_;
    std::array<std::array<GlProgram, 2>, kShaderKindCount> meshPrograms_;  // [shader][morph]
    GlProgram particleAdditive_, particleBlended_, shadowProgram_, barProgram_;
    GlProgram* current_ = nullptr;
    int currentBucket_ = -1;

    uint32_t instanceBuffer_ = 0, quadBuffer_ = 0, particleBuffer_ = 0, shadowBuffer_ = 0, barBuffer_ = 0;
    uint32_t particleVao_ = 0, shadowVao_ = 0, barVao_ = 0;
    size_t instanceCapacity_ = 0, particleCapacity_ = 0, shadowCapacity_ = 0, barCapacity_ = 0;

    // Per-frame scratch, kept between frames so that a steady frame allocates nothing.
    std::vector<DrawItem> items_;
    std::vector<InstanceData> instances_;
    std::vector<InstanceData> sortedInstances_;
    std::vector<float> particleData_;
    std::vector<float> shadowData_;
    std::vector<float> barData_;

    // The frame's light, resolved once.
    Vec3 lightDir_{0.0f, -1.0f, 0.0f};
    Vec3 lightColor_{1.0f};
    Vec3 ambientSky_{0.6f}, ambientGround_{0.4f}, shadowColor_{0.1f};
    Vec3 fogColor_{0.0f};
    Vec2 fog_{0.0f};
    bool glErrorReported_ = false;
    UiRenderer ui_;
};

}  // namespace engine
