// ShaderSources: the GLSL ES 3.00 text of our programs (the version line and precision are
// added by GlProgram). The mesh sources build every material shader through #defines:
// LIT, UNLIT, ADDITIVE or DISSOLVE, and MORPH for skinned meshes (per-draw uniforms and blend
// shapes) instead of per-instance attributes.
#pragma once

namespace engine {

// Vertex attribute locations shared by the sources and the renderer's vertex arrays.
namespace attrib {
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2;
inline constexpr unsigned kModel0 = 3, kColor = 7, kParams = 8, kExtra = 9;  // per instance
inline constexpr unsigned kMorph0 = 3;  // MORPH: position and normal deltas of shape i at 3 + 2i, 4 + 2i
inline constexpr unsigned kCorner = 0, kQuadA = 1, kQuadB = 2, kQuadC = 3, kQuadD = 4;  // billboards
}  // namespace attrib

struct ShaderSources {
    static const char* MeshVertex();
    static const char* MeshFragment();
    static const char* ParticleVertex();
    static const char* ParticleFragment();
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    static const char* BarVertex();
    static const char* BarFragment();
};

}  // namespace engine
