// Material: how a surface looks: a shader, a colour, an optional texture and the shader's
// named float properties (kind "Material"):
//   { "kind": "Material", "shader": "Dissolve", "color": [0.6, 0.9, 1.0],
//     "floats": { "_Prop": 0, "_EdgeWidth": 0.1 } }
// A property the shader does not have is a content error. Renderers share a material asset
// until one asks for its own copy (Renderer::GetMaterial), as the game does to fade a single
// enemy without fading every enemy that wears the same asset.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class TypeRegistry;

// The "floats" object of a material file, in file order.
struct MaterialFloats {
    std::vector<std::pair<std::string, float>> values;
};

class Material : public Asset {
public:
    Material() { ResetProperties(); }
    explicit Material(ShaderKind shaderKind, const Color& c = Color::White());

    static void RegisterType(TypeRegistry& registry);

    // A copy with its own properties (the texture stays shared).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    ShaderKind GetShader() const { return shader_; }
    // Switching the shader resets the float properties to the new shader's defaults.
    void SetShader(ShaderKind kind);
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    bool HasProperty(const std::string& name) const { return Shader::PropertyIndex(shader_, name) >= 0; }
    // 0 (and a warning) for a property the shader does not have.
    float GetFloat(const std::string& name) const;
    // A property the shader does not have is ignored with a warning naming the material.
    void SetFloat(const std::string& name, float value);
    // The properties in the shader's slot order (what the GPU gets).
    const std::array<float, kMaxShaderProperties>& Properties() const { return properties_; }

    // Blended rather than opaque: additive shaders, or a colour with alpha below 1.
    bool IsTransparent() const { return shader_ == ShaderKind::Additive || color.a < 0.999f; }

    void OnLoaded() override;

    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // none: plain colour
    Vec2 tiling{1.0f, 1.0f};           // texture repeats across the mesh's UVs

private:
    void ResetProperties();
    std::string Label() const;

    ShaderKind shader_ = ShaderKind::Lit;
    MaterialFloats floats_;  // as read from content; applied in OnLoaded
    std::array<float, kMaxShaderProperties> properties_{};
};

}  // namespace engine
