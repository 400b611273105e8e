// Shader: the shaders a material can name, and the float properties each one understands.
//   Lit       the default: sun and sky light, soft rim, fog. _Emission (0..1) lifts it toward
//             its own colour, _Rim (0..1) brightens the silhouette.
//   Unlit     flat colour (and texture), fog; for markers and paths that must read at a glance.
//   Additive  glow added on top of what is behind; _Intensity scales it.
//   Dissolve  lit, eaten away by noise: _Prop 0 is whole, -1 is gone; _EdgeWidth is the
//             glowing rim where it burns, _Emission as for Lit.
// The GLSL sources live in ShaderSources.cpp.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ShaderKind { Lit, Unlit, Additive, Dissolve };
inline constexpr int kShaderKindCount = 4;
// A shader has at most this many float properties (they travel to the GPU as one vec4).
inline constexpr int kMaxShaderProperties = 4;

struct ShaderProperty {
    std::string name;
    float defaultValue;
};

class Shader {
public:
    static const char* Name(ShaderKind kind);
    static const std::vector<ShaderProperty>& Properties(ShaderKind kind);
    // The property's slot, or -1 if this shader has no such property.
    static int PropertyIndex(ShaderKind kind, const std::string& name);
    // "_Emission, _Rim" (or "none"), for error messages.
    static std::string PropertyList(ShaderKind kind);
};

}  // namespace engine
