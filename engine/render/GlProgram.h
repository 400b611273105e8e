// GlProgram: one linked GL ES shader program, built from a vertex and a fragment source with a
// list of #defines. The uniforms every program of ours may have are looked up once, after the
// link, so drawing never searches by name. Needs a current context (also for Release; the
// destructor leaves GL alone, as the context may be gone by then).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

enum class UniformId {
    ViewProj,
    Model,
    Color,
    Params,
    Extra,
    MorphWeights,
    LightDir,
    LightColor,
    AmbientSky,
    AmbientGround,
    CameraPos,
    FogColor,
    Fog,
    Texture,
    CamRight,
    CamUp,
    Intensity,
    ShadowColor,
    Count
};

class GlProgram {
public:
    GlProgram() { uniforms_.fill(-1); }
    ~GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` is inserted after the version line ("#define LIT\n..."). False with `error`
    // holding the compiler's or linker's message, prefixed with `label`.
    bool Build(const std::string& label, const std::string& defines, const char* vertexSource,
               const char* fragmentSource, std::string& error);
    void Release();

    uint32_t Handle() const { return program_; }
    // -1 if the program does not use it (GL ignores writes to -1).
    int Uniform(UniformId id) const { return uniforms_[static_cast<size_t>(id)]; }

    // The frame in which this program last got the frame's shared uniforms.
    uint64_t sharedUniformsFrame = 0;

private:
    uint32_t program_ = 0;
    std::array<int, static_cast<size_t>(UniformId::Count)> uniforms_{};
};

}  // namespace engine
