// SceneRenderer: the frame's draw: collect, cull, sort and batch the meshes, then the shadows,
// particles and bars, then the passes on top.
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/BillboardBar.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// Turns a world's render lists into GL draws once per frame. Attach builds the programs, buffers
// and vertex arrays, and Detach frees them; both need the GL context current. Render fixes the
// view, light and fog, then CollectMeshes fills a sorted item list and one instance buffer that
// DrawMeshes walks in batches, calling DrawShadows between opaque and blended items; particles,
// bars, canvases and passes follow. The draw steps share a cache of the current program and
// bucket, which must be reset whenever other code may have changed GL state.
constexpr int kOpaque = 0, kBlended = 1, kAdditive = 2;
// These sizes count the floats per instance and must match both the values inserted in the Draw
// methods and the vec4 attributes set up in BuildGlObjects: 8 floats are two vec4, 16 are four.
constexpr size_t kParticleFloats = 8;  // centre, size, colour
constexpr size_t kShadowFloats = 8;    // centre, radius, opacity (padded to two vec4)
constexpr size_t kBarFloats = 16;      // centre and fill, size, fill colour, back colour

// The define picks the branch of the one mesh shader source that a program is built from. A value
// outside the enumeration falls through to no define.
const char* ShaderDefine(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "#define LIT\n";
        case ShaderKind::Unlit:
            return "#define UNLIT\n";
        case ShaderKind::Additive:
            return "#define ADDITIVE\n";
        case ShaderKind::Dissolve:
            return "#define DISSOLVE\n";
    }
    return "";
}

// With a buffer bound, GL reads the pointer argument of an attribute call as a byte offset into
// that buffer, hence the cast.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Six planes facing inwards, taken from the rows of a view-projection matrix. A point is inside
// the clip volume when -w <= x <= w, and likewise for y and z, so row 3 plus or minus another row
// gives each plane in world space.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // glm indexes a matrix by column first, so a row has to be gathered across the four
        // columns.
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Dividing by the length of the normal makes the plane's result a distance in world units,
        // which Sees can compare with a radius. The plane (0, 0, 2, -4) becomes (0, 0, 1, -2).
        for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(Vec3(raw[i]));
    }
    // A sphere is rejected only when it lies wholly behind one plane. With the plane (0, 0, 1, -2)
    // and a centre at z = 1 the distance is -1: radius 1.5 is kept, radius 0.5 is culled. A sphere
    // outside near a corner may still pass, which costs a draw but never loses a visible mesh.
    bool Sees(const Vec3& c, float radius) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
        }
        return true;
    }
};

void Copy4(float* dst, const Color& c) {
    dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

SceneRenderer::SceneRenderer(World& world) : WorldModule(world) {}

SceneRenderer::~SceneRenderer() {
    // The runner detaches while its context is current. Past that point GL objects cannot be
    // freed from here (there may be no context), so they go with the context.
    if (attached_)
        Log::Warning("RENDER: the renderer was torn down still attached; its GL objects go with the context");
}

// Attaching twice is harmless. The steps run left to right and stop at the first failure, whose
// text is left in `error`; attached_ is set only when all of them succeeded, so Render never sees
// a half-built renderer.
bool SceneRenderer::Attach(std::string& error) {
    if (attached_) return true;
    if (!BuildGlObjects(error) || !ui_.Attach(error) || !world_.GetModule<DebugLines>().Attach(error)) {
        Detach();  // whatever was made before the failure
        return false;
    }
    attached_ = true;
    return true;
}

// Returns false at the first failure without cleaning up; Attach then calls Detach, which frees
// what had been made.
bool SceneRenderer::BuildGlObjects(std::string& error) {
    for (int k = 0; k < kShaderKindCount; ++k) {
        const ShaderKind kind = static_cast<ShaderKind>(k);
        // Every shader kind is built twice, plain and with MORPH. DrawMeshes picks index 1 for
        // skinned items and index 0 for instanced batches.
        for (int morph = 0; morph < 2; ++morph) {
            const std::string label = std::string(Shader::Name(kind)) + (morph ? " (skinned)" : "");
            const std::string defines = std::string(ShaderDefine(kind)) + (morph ? "#define MORPH\n" : "");
            if (!meshPrograms_[k][morph].Build(label, defines, ShaderSources::MeshVertex(),
                                               ShaderSources::MeshFragment(), error))
                return false;
        }
    }
    if (!particleAdditive_.Build("particles", "#define ADDITIVE\n", ShaderSources::ParticleVertex(),
                                 ShaderSources::ParticleFragment(), error) ||
        !particleBlended_.Build("particles (blended)", "", ShaderSources::ParticleVertex(),
                                ShaderSources::ParticleFragment(), error) ||
        !shadowProgram_.Build("blob shadows", "", ShaderSources::ShadowVertex(),
                              ShaderSources::ShadowFragment(), error) ||
        !barProgram_.Build("bars", "", ShaderSources::BarVertex(), ShaderSources::BarFragment(), error))
        return false;

    GLuint buffers[5];
    glGenBuffers(5, buffers);
    instanceBuffer_ = buffers[0], quadBuffer_ = buffers[1], particleBuffer_ = buffers[2];
    shadowBuffer_ = buffers[3], barBuffer_ = buffers[4];
    // A unit quad as a triangle strip, shared by every billboard.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    GLuint vaos[3];
    glGenVertexArrays(3, vaos);
    particleVao_ = vaos[0], shadowVao_ = vaos[1], barVao_ = vaos[2];
    // A vertex array records the buffer bound at the time of glVertexAttribPointer, so these
    // helpers bind their buffer first and must run while the target vertex array is bound.
    auto quadCorner = [&] {
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
        glEnableVertexAttribArray(attrib::kCorner);
        glVertexAttribPointer(attrib::kCorner, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    };
    // The divisor of 1 makes these attributes advance once per instance, while the corner advances
    // per vertex. For a bar, the four attributes start at bytes 0, 16, 32 and 48 of a 64-byte
    // stride.
    auto perInstance = [](GLuint buffer, GLuint first, GLuint count, GLsizei stride) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        for (GLuint i = 0; i < count; ++i) {
            glEnableVertexAttribArray(first + i);
            glVertexAttribDivisor(first + i, 1);
            glVertexAttribPointer(first + i, 4, GL_FLOAT, GL_FALSE, stride, Offset(i * 4 * sizeof(float)));
        }
    };
    glBindVertexArray(particleVao_);
    quadCorner();
    perInstance(particleBuffer_, attrib::kQuadA, 2, kParticleFloats * sizeof(float));
    glBindVertexArray(shadowVao_);
    quadCorner();
    perInstance(shadowBuffer_, attrib::kQuadA, 2, kShadowFloats * sizeof(float));
    glBindVertexArray(barVao_);
    quadCorner();
    perInstance(barBuffer_, attrib::kQuadA, 4, kBarFloats * sizeof(float));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // One check covers all the calls above. GL keeps an error until it is asked for, so one left
    // pending by earlier GL work is also reported here and fails the attach.
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Also runs after a failed Attach, when some names are still 0; glDelete calls ignore zeros. The
// context must be current.
void SceneRenderer::Detach() {
    ui_.Detach();
    if (DebugLines* lines = world_.FindModule<DebugLines>()) lines->Detach();
    gpu_.Release();
    for (auto& kind : meshPrograms_) {
        for (GlProgram& p : kind) p.Release();
    }
    particleAdditive_.Release();
    particleBlended_.Release();
    shadowProgram_.Release();
    barProgram_.Release();
    GLuint buffers[5] = {instanceBuffer_, quadBuffer_, particleBuffer_, shadowBuffer_, barBuffer_};
    glDeleteBuffers(5, buffers);
    GLuint vaos[3] = {particleVao_, shadowVao_, barVao_};
    glDeleteVertexArrays(3, vaos);
    // Zeroed names make a second Detach harmless and leave the members ready for another Attach.
    instanceBuffer_ = quadBuffer_ = particleBuffer_ = shadowBuffer_ = barBuffer_ = 0;
    particleVao_ = shadowVao_ = barVao_ = 0;
    instanceCapacity_ = particleCapacity_ = shadowCapacity_ = barCapacity_ = 0;
    current_ = nullptr;
    attached_ = false;
}

// Null and already added passes are ignored, so a pass draws once per frame. Only the pointer is
// kept: a pass must be removed before it is destroyed, and not from inside a pass's Draw, since
// Render is then iterating over passes_.
void SceneRenderer::AddPass(RenderPass* pass) {
    if (pass && std::find(passes_.begin(), passes_.end(), pass) == passes_.end()) passes_.push_back(pass);
}

void SceneRenderer::RemovePass(RenderPass* pass) {
    std::erase(passes_, pass);
}

void SceneRenderer::OnRender() {
    if (attached_) Render();
}

// Replaces the whole content of a per-frame buffer and leaves it bound to GL_ARRAY_BUFFER. The
// capacity grows by half as much again as is needed, with a floor of 4096 bytes, and does not
// shrink between frames: 1000 bytes reserve 4096, and 6000 bytes after that reserve 9000.
void SceneRenderer::UploadStream(uint32_t buffer, const void* data, size_t bytes, size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max(bytes + bytes / 2, static_cast<size_t>(4096));
    // Orphan the old storage so the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    // Only the used front part is written; the rest of the new storage is undefined and must not
    // be drawn.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Makes the program current and, on its first use in a frame, uploads the values that all draws of
// the frame share. Those uniforms stay in the program object, so switching back later in the frame
// needs no upload. Light, fog and view must therefore be final before the first call of a frame.
void SceneRenderer::UseProgram(GlProgram& p, const RenderView& view) {
    // current_ may only be relied on while nothing else calls glUseProgram; Render clears it
    // around foreign drawing.
    if (&p != current_) {
        glUseProgram(p.Handle());
        current_ = &p;
    }
    if (p.sharedUniformsFrame == frame_) return;
    p.sharedUniformsFrame = frame_;
    glUniformMatrix4fv(p.Uniform(UniformId::ViewProj), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform(UniformId::LightDir), 1, glm::value_ptr(lightDir_));
    glUniform3fv(p.Uniform(UniformId::LightColor), 1, glm::value_ptr(lightColor_));
    glUniform3fv(p.Uniform(UniformId::AmbientSky), 1, glm::value_ptr(ambientSky_));
    glUniform3fv(p.Uniform(UniformId::AmbientGround), 1, glm::value_ptr(ambientGround_));
    glUniform3fv(p.Uniform(UniformId::CameraPos), 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(p.Uniform(UniformId::FogColor), 1, glm::value_ptr(fogColor_));
    glUniform2fv(p.Uniform(UniformId::Fog), 1, glm::value_ptr(fog_));
    // The sampler reads texture unit 0, the unit DrawMeshes makes active.
    glUniform1i(p.Uniform(UniformId::Texture), 0);
    glUniform3fv(p.Uniform(UniformId::CamRight), 1, glm::value_ptr(view.cameraRight));
    glUniform3fv(p.Uniform(UniformId::CamUp), 1, glm::value_ptr(view.cameraUp));
    glUniform3fv(p.Uniform(UniformId::ShadowColor), 1, glm::value_ptr(shadowColor_));
}

// Sets depth, culling and blending for one bucket, and skips the work if that bucket is already
// set. Code that changes any of these states afterwards must set currentBucket_ to -1, or the next
// call may return early with the wrong state in place.
void SceneRenderer::SetBucketState(int bucket) {
    if (bucket == currentBucket_) return;
    currentBucket_ = bucket;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our triangles wind clockwise seen from outside (left-handed space)
    if (bucket == kOpaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        // Blended and additive surfaces are tested against depth but do not write it, so they
        // cannot hide what is drawn behind them later.
        glDepthMask(GL_FALSE);
        if (bucket == kAdditive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Draws one frame into the default framebuffer. Without a camera the scene, world canvases and
// debug lines are skipped, while screen canvases and passes still run with the identity view.
void SceneRenderer::Render() {
    if (!attached_) return;
    const auto start = std::chrono::steady_clock::now();
    ++frame_;
    stats_ = RenderStats{};
    const Vec2 screen = Input::ScreenSize();
    viewport_ = {static_cast<int>(screen.x), static_cast<int>(screen.y)};

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport_.x, viewport_.y);
    // glClear obeys the scissor test and the depth mask. The previous frame may have ended with
    // depth writes off, and the depth buffer would then keep its old content.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::Main();
    const Color clear = camera ? camera->backgroundColor : Color{0.08f, 0.08f, 0.10f, 1.0f};
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Other code may have used GL since the last frame, so the cached program and bucket are
    // forgotten; -1 matches no bucket.
    current_ = nullptr;
    currentBucket_ = -1;

    RenderView view;
    view.viewport = viewport_;
    if (camera) {
        const Transform& ct = camera->GetTransform();
        view.camera = camera;
        view.view = camera->WorldToCameraMatrix();
        view.projection = camera->ProjectionMatrix();
        view.viewProjection = view.projection * view.view;
        view.cameraPosition = ct.Position();
        view.cameraRight = ct.Right();
        view.cameraUp = ct.Up();

        // The light values are stored in members because UseProgram uploads them later, once per
        // program. Without a light, fixed defaults keep the scene lit.
        if (const DirectionalLight* light = DirectionalLight::Main()) {
            lightDir_ = glm::normalize(light->GetTransform().Forward());
            lightColor_ = Rgb(light->color) * light->intensity;
            ambientSky_ = Rgb(light->ambientSkyColor);
            ambientGround_ = Rgb(light->ambientGroundColor);
            shadowColor_ = Rgb(light->shadowColor);
        } else {
            lightDir_ = glm::normalize(Vec3(-0.35f, -0.8f, 0.5f));
            lightColor_ = Vec3(1.0f);
            ambientSky_ = Vec3(0.62f, 0.68f, 0.80f);
            ambientGround_ = Vec3(0.42f, 0.38f, 0.34f);
            shadowColor_ = Vec3(0.10f, 0.12f, 0.22f);
        }
        // A range that is empty or reversed is passed to the shaders as (0, 0).
        fog_ = camera->fogEnd > camera->fogStart ? Vec2(camera->fogStart, camera->fogEnd) : Vec2(0.0f);
        fogColor_ = Rgb(camera->fogColor);

        // The collect and draw methods below dereference this module without a check, so they may
        // only run when it exists.
        if (world_.FindModule<RenderWorld>()) {
            CollectMeshes(view);
            DrawMeshes(view);
            DrawParticles(view);
            DrawBars(view);
        }
        ui_.DrawWorldCanvases(world_, view, frame_);
        if (DebugLines* lines = world_.FindModule<DebugLines>()) lines->Draw(view);
    }
    glBindVertexArray(0);
    ui_.DrawScreenCanvases(world_, view, frame_);
    // The canvases draw with GL state of their own, so the cache is dropped before the passes, and
    // again after each pass.
    current_ = nullptr;
    currentBucket_ = -1;
    for (RenderPass* pass : passes_) {
        pass->Draw(view);
        current_ = nullptr;
        currentBucket_ = -1;
    }
    // This is the processor time spent issuing the calls. GL may still be executing them, so it is
    // not the time the frame takes to draw.
    stats_.submitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // After the first report the error is no longer polled, so a fault that repeats each frame
    // cannot flood the log.
    if (!glErrorReported_) {
        const GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            char code[16];
            std::snprintf(code, sizeof(code), "0x%04x", static_cast<unsigned>(err));
            Log::Error("RENDER: GL error " + std::string(code) + " in frame " + std::to_string(frame_) +
                       " (reported once)");
            glErrorReported_ = true;
        }
    }
    // About ten seconds at 60 frames a second without a draw frees a GPU copy.
    if (frame_ % 120 == 0) gpu_.Collect(frame_, 600);
}

// Builds items_ and the matching instance data for the meshes in view, sorts them into draw order
// and uploads the instances. Items hold raw pointers to meshes, materials and renderers, so they
// are good only for the DrawMeshes call that follows.
void SceneRenderer::CollectMeshes(const RenderView& view) {
    // Being static, the default outlives the items that point to it.
    static const Material kDefaultMaterial(ShaderKind::Lit);
    items_.clear();
    instances_.clear();
    const Frustum frustum(view.viewProjection);
    const Vec3 forward = view.camera->GetTransform().Forward();
    for (Renderer* r : world_.FindModule<RenderWorld>()->renderers) {
        const Mesh* mesh = r->DrawnMesh();
        if (!mesh || mesh->Data().indices.empty()) continue;
        const Material* material = r->DrawnMaterial();
        if (!material) material = &kDefaultMaterial;
        const Mat4 model = r->GetTransform().LocalToWorld();
        const MeshData& data = mesh->Data();
        const Vec3 centre = Vec3(model * Vec4(data.BoundsCenter(), 1.0f));
        // The bounding sphere grows by the longest of the three axes, so it still covers a mesh
        // scaled unevenly: a radius of 0.5 under scale (1, 2, 1) is tested as 1.0.
        const float scale =
            std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
        if (!frustum.Sees(centre, data.BoundsRadius() * scale)) {
            ++stats_.culled;
            continue;
        }
        DrawItem item;
        // The additive shader decides the bucket before transparency is asked about, so an
        // additive material never lands in the blended bucket.
        item.shader = material->GetShader();
        item.bucket = item.shader == ShaderKind::Additive ? kAdditive
                      : material->IsTransparent()         ? kBlended
                                                          : kOpaque;
        item.texture = material->texture ? material->texture->Id() : 0;
        item.mesh = mesh->Id();
        // Depth is measured along the camera's forward direction, not as a straight-line distance,
        // so objects on one plane facing the camera sort as equals.
        item.depth = glm::dot(centre - view.cameraPosition, forward);
        // Until the sort this is the position in instances_, which ties the item to its data
        // however the items are moved.
        item.instance = static_cast<uint32_t>(instances_.size());
        item.meshPtr = mesh;
        item.material = material;
        item.renderer = r;
        item.skinned = r->IsSkinned();
        items_.push_back(item);

        // Colour, properties and tiling travel with the instance, so renderers with different
        // materials can share a batch if shader, texture and mesh agree.
        InstanceData& d = instances_.emplace_back();
        std::memcpy(d.model, glm::value_ptr(model), sizeof(d.model));
        Copy4(d.color, material->color);
        const auto& props = material->Properties();
        std::copy(props.begin(), props.end(), d.params);
        d.extra[0] = material->tiling.x, d.extra[1] = material->tiling.y, d.extra[2] = d.extra[3] = 0.0f;
    }
    // Buckets draw in the order opaque, blended, additive. Blended items need far-to-near order
    // for correct mixing, so only depth counts there. Elsewhere the order is free and groups equal
    // shader, skinning, texture and mesh, the same keys DrawMeshes compares to form batches.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.bucket != b.bucket) return a.bucket < b.bucket;
        if (a.bucket == kBlended) return a.depth > b.depth;  // far to near
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.skinned != b.skinned) return a.skinned < b.skinned;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mesh < b.mesh;
    });
    // Instances go up in draw order, so each batch is one contiguous slice.
    sortedInstances_.resize(items_.size());
    // If the sorted items carry instances 2, 0, 1, the data is copied in that order and the items
    // are renumbered 0, 1, 2. From here on an item's instance equals its place in items_.
    for (size_t i = 0; i < items_.size(); ++i) {
        sortedInstances_[i] = instances_[items_[i].instance];
        items_[i].instance = static_cast<uint32_t>(i);
    }
    if (!sortedInstances_.empty())
        UploadStream(instanceBuffer_, sortedInstances_.data(), sortedInstances_.size() * sizeof(InstanceData),
                     instanceCapacity_);
}

// Walks the sorted items, taking one skinned item or one whole batch per step.
void SceneRenderer::DrawMeshes(const RenderView& view) {
    GLuint boundTexture = 0;
    glActiveTexture(GL_TEXTURE0);
    bool shadowsDrawn = false;
    for (size_t i = 0; i < items_.size();) {
        const DrawItem& item = items_[i];
        // Shadows lie on opaque ground and under everything blended.
        if (item.bucket != kOpaque && !shadowsDrawn) {
            // DrawShadows changes program, vertex array and bucket state, so it has to come before
            // this item's own setup.
            DrawShadows(view);
            shadowsDrawn = true;
        }
        SetBucketState(item.bucket);
        GpuResources::GpuMesh& gpu = gpu_.Get(*item.meshPtr, frame_);
        const GLuint texture = gpu_.Get(item.material->texture.get(), frame_);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        const int shader = static_cast<int>(item.shader);
        // Blend-shape weights are uniforms and cannot differ within an instanced draw, so each
        // skinned item gets its own. The cast relies on IsSkinned being true only for a
        // SkinnedMeshRenderer.
        if (item.skinned) {
            GlProgram& p = meshPrograms_[shader][1];
            UseProgram(p, view);
            const InstanceData& d = sortedInstances_[item.instance];
            const auto* skinned = static_cast<const SkinnedMeshRenderer*>(item.renderer);
            const Vec4 weights(skinned->GetBlendShapeWeight(0), skinned->GetBlendShapeWeight(1),
                               skinned->GetBlendShapeWeight(2), skinned->GetBlendShapeWeight(3));
            glUniformMatrix4fv(p.Uniform(UniformId::Model), 1, GL_FALSE, d.model);
            glUniform4fv(p.Uniform(UniformId::Color), 1, d.color);
            glUniform4fv(p.Uniform(UniformId::Params), 1, d.params);
            glUniform4fv(p.Uniform(UniformId::Extra), 1, d.extra);
            // Weights are scaled by a hundredth for the shader: 50 becomes 0.5.
            glUniform4fv(p.Uniform(UniformId::MorphWeights), 1, glm::value_ptr(weights * 0.01f));
            gpu_.BindMorph(gpu);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            ++stats_.meshInstances;
            ++i;
            continue;
        }
        // Extends the batch over following items that agree in all keys. If items 0 to 2 match and
        // item 3 does not, end is 3, three instances are drawn and the loop goes on at 3. Blended
        // items join only when they are neighbours in depth order.
        size_t end = i + 1;
        while (end < items_.size() && !items_[end].skinned && items_[end].bucket == item.bucket &&
               items_[end].shader == item.shader && items_[end].mesh == item.mesh &&
               items_[end].texture == item.texture)
            ++end;
        UseProgram(meshPrograms_[shader][0], view);
        // The byte offset makes the slice's first instance number 0 for the draw: a batch starting
        // at item 3 begins three InstanceData in.
        gpu_.BindInstanced(gpu, instanceBuffer_, static_cast<size_t>(item.instance) * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - i));
        ++stats_.drawCalls;
        stats_.meshInstances += static_cast<int>(end - i);
        i = end;
    }
    // Reached when no blended or additive item triggered the shadows, including when no mesh was
    // in view.
    if (!shadowsDrawn) DrawShadows(view);
}

// Draws all blobs in one instanced call. Each carries its centre, opacity and two scaled ground
// axes, so no rotation is left to work out per blob.
void SceneRenderer::DrawShadows(const RenderView& view) {
    shadowData_.clear();
    for (const BlobShadow* s : world_.FindModule<RenderWorld>()->shadows) {
        const Transform& t = s->GetTransform();
        const Vec3 p = t.Position() + s->offset;
        // The blob turns with its object about the vertical only, so a wall's shadow stays long.
        Vec3 fwd = t.Forward();
        fwd.y = 0.0f;
        // An object facing straight up or down has no horizontal direction, and normalising a zero
        // vector would give NaN, so the world's forward is used.
        fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : kForward;
        // A quarter turn about the vertical: forward (0, 0, 1) gives right (1, 0, 0). With radius
        // 2 and stretch (3, 1) the axes become (6, 0) and (0, 2).
        const Vec3 right(fwd.z, 0.0f, -fwd.x);
        const Vec2 ax = Vec2(right.x, right.z) * (s->radius * s->stretch.x);
        const Vec2 az = Vec2(fwd.x, fwd.z) * (s->radius * s->stretch.y);
        shadowData_.insert(shadowData_.end(), {p.x, p.y, p.z, s->opacity, ax.x, ax.y, az.x, az.y});
    }
    if (shadowData_.empty()) return;
    const GLsizei count = static_cast<GLsizei>(shadowData_.size() / kShadowFloats);
    UploadStream(shadowBuffer_, shadowData_.data(), shadowData_.size() * sizeof(float), shadowCapacity_);
    SetBucketState(kBlended);
    // Must follow SetBucketState, which turns culling on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the blobs slightly towards the viewer in depth, so they do not flicker
    // against the ground they lie on.
    glPolygonOffset(-1.0f, -2.0f);
    UseProgram(shadowProgram_, view);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Culling was changed behind the cache's back; this makes the next SetBucketState apply
    // everything again.
    currentBucket_ = -1;
    ++stats_.drawCalls;
    stats_.shadows = count;
}

void SceneRenderer::DrawParticles(const RenderView& view) {
    // Every additive system goes in one draw and every blended one in another: on a software
    // rasteriser a draw costs as much as thousands of particles. The additive intensity is
    // folded into each particle's colour for that.
    particleData_.clear();
    GLsizei counts[2] = {0, 0};  // additive, blended
    // Two passes over the systems put all additive particles first in the array and the blended
    // ones after them, so each kind is one contiguous slice.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ParticleSystem* ps : world_.FindModule<RenderWorld>()->particleSystems) {
            if (ps->ParticleCount() == 0) continue;
            const Material* m = ps->DrawnMaterial();
            // A system without a material counts as additive, with a white tint and a gain of 1.
            const bool additive = !m || m->GetShader() == ShaderKind::Additive;
            if (additive != (pass == 0)) continue;
            const Color tint = m ? m->color : Color::White();
            const float gain = additive && m ? m->Properties()[0] : 1.0f;
            for (const ParticleSystem::Particle& p : ps->Particles()) {
                const Vec3 pos = ps->WorldPositionOf(p);
                const Color c = ps->ColorOf(p);
                particleData_.insert(particleData_.end(),
                                     {pos.x, pos.y, pos.z, ps->SizeOf(p), c.r * tint.r * gain,
                                      c.g * tint.g * gain, c.b * tint.b * gain, c.a * tint.a});
            }
            // The count must equal the number of particles appended above, since it sets both the
            // length of this slice and the start of the next.
            counts[pass] += static_cast<GLsizei>(ps->ParticleCount());
        }
    }
    if (particleData_.empty()) return;
    UploadStream(particleBuffer_, particleData_.data(), particleData_.size() * sizeof(float),
                 particleCapacity_);
    glBindVertexArray(particleVao_);
    // The attribute pointers set in the loop below refer to whichever buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    size_t first = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (counts[pass] == 0) continue;
        const bool additive = pass == 0;
        SetBucketState(additive ? kAdditive : kBlended);
        glDisable(GL_CULL_FACE);
        currentBucket_ = -1;
        GlProgram& p = additive ? particleAdditive_ : particleBlended_;
        UseProgram(p, view);
        // The gain is already in each particle's colour, so a different value here would apply an
        // intensity twice.
        glUniform1f(p.Uniform(UniformId::Intensity), 1.0f);
        // The attributes are pointed at the slice's first particle, because the draw counts
        // instances from 0. After 3 additive particles the blended slice starts at 3 * 8 * 4 = 96
        // bytes.
        const size_t offset = first * kParticleFloats * sizeof(float);
        for (GLuint i = 0; i < 2; ++i)
            glVertexAttribPointer(attrib::kQuadA + i, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                                  Offset(offset + i * 4 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, counts[pass]);
        ++stats_.drawCalls;
        stats_.particles += counts[pass];
        first += static_cast<size_t>(counts[pass]);
    }
}

// Draws every bar in one instanced call. The two zeros after the size fill up its vec4, so that
// the colours start on the attribute boundaries set in BuildGlObjects.
void SceneRenderer::DrawBars(const RenderView& view) {
    barData_.clear();
    for (const BillboardBar* b : world_.FindModule<RenderWorld>()->bars) {
        const Vec3 p = b->GetTransform().Position();
        const Color& f = b->fillColor;
        const Color& k = b->backColor;
        barData_.insert(barData_.end(), {p.x, p.y, p.z, b->Fraction(), b->size.x, b->size.y, 0.0f, 0.0f, f.r,
                                         f.g, f.b, f.a, k.r, k.g, k.b, k.a});
    }
    if (barData_.empty()) return;
    const GLsizei count = static_cast<GLsizei>(barData_.size() / kBarFloats);
    UploadStream(barBuffer_, barData_.data(), barData_.size() * sizeof(float), barCapacity_);
    SetBucketState(kBlended);
    glDisable(GL_CULL_FACE);
    currentBucket_ = -1;
    UseProgram(barProgram_, view);
    glBindVertexArray(barVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats_.drawCalls;
    stats_.bars = count;
}

// Returns the last rendered size as RGBA bytes, top row first. The result is empty before the
// first frame and all zeros when the renderer is no longer attached. The context must be current,
// with the frame still in the framebuffer being read.
std::vector<uint8_t> SceneRenderer::ReadPixels() const {
    const int w = viewport_.x, h = viewport_.y;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (!attached_ || pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom row up.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> line(row);
    // Swaps rows from the outside in, and the middle row of an odd height stays put: with 5 rows,
    // 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &pixels[static_cast<size_t>(y) * row];
        uint8_t* b = &pixels[static_cast<size_t>(h - 1 - y) * row];
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return pixels;
}

}  // namespace engine
