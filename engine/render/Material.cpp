// Material: properties by name, content registration and checks.
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// "floats": { "_Prop": 0.5, ... }
template <>
struct FieldCodec<MaterialFloats> {
    // Replaces whatever `out` held. The first value that is not a number stops the reading, with
    // its property name put before the message; the entries read until then stay in `out`.
    static bool Read(const Json& j, MaterialFloats& out, ReadContext& ctx, std::string& error) {
        if (!j.is_object()) return (error = "expected an object of property names and numbers", false);
        out.values.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            float v = 0.0f;
            if (!FieldCodec<float>::Read(it.value(), v, ctx, error)) {
                error = it.key() + ": " + error;
                return false;
            }
            out.values.emplace_back(it.key(), v);
        }
        return true;
    }
};

// ResetProperties looks up the defaults of shader_, so it can only run once shader_ is
// initialised.
Material::Material(ShaderKind shaderKind, const Color& c) : color(c), shader_(shaderKind) {
    ResetProperties();
}

void Material::ResetProperties() {
    // Slots the shader does not use are zeroed too, so nothing of a previous shader remains in
    // what Properties() hands out.
    properties_.fill(0.0f);
    const auto& props = Shader::Properties(shader_);
    for (size_t i = 0; i < props.size(); ++i) properties_[i] = props[i].defaultValue;
}

// The values read from content are not applied again, even where the new shader has properties of
// the same names.
void Material::SetShader(ShaderKind kind) {
    shader_ = kind;
    ResetProperties();
}

std::string Material::Label() const {
    return ContentPath().empty() ? std::string("(made in code)") : ContentPath();
}

// The name is looked up at every call, and a wrong name warns at every call.
float Material::GetFloat(const std::string& name) const {
    const int slot = Shader::PropertyIndex(shader_, name);
    if (slot < 0) {
        Log::Warning("MATERIAL: [" + Label() + "] shader " + Shader::Name(shader_) + " has no property " +
                     name + " (it has " + Shader::PropertyList(shader_) + "); reading 0");
        return 0.0f;
    }
    return properties_[static_cast<size_t>(slot)];
}

void Material::SetFloat(const std::string& name, float value) {
    const int slot = Shader::PropertyIndex(shader_, name);
    if (slot < 0) {
        Log::Warning("MATERIAL: [" + Label() + "] shader " + Shader::Name(shader_) + " has no property " +
                     name + " (it has " + Shader::PropertyList(shader_) + "); ignored");
        return;
    }
    properties_[static_cast<size_t>(slot)] = value;
}

// Starting from the defaults gives each property the content leaves out its default value, and
// discards earlier SetFloat changes. Unknown names are skipped silently because the validation in
// RegisterType reports them.
void Material::OnLoaded() {
    ResetProperties();
    for (const auto& [name, value] : floats_.values) {
        const int slot = Shader::PropertyIndex(shader_, name);
        if (slot >= 0) properties_[static_cast<size_t>(slot)] = value;
    }
}

void Material::RegisterType(TypeRegistry& r) {
    EnumRegistry::Register<ShaderKind>("ShaderKind", {{"Lit", ShaderKind::Lit},
                                                      {"Unlit", ShaderKind::Unlit},
                                                      {"Additive", ShaderKind::Additive},
                                                      {"Dissolve", ShaderKind::Dissolve}});
    // "floats" fills floats_ only; the slots the GPU gets change when OnLoaded runs.
    r.Asset<Material>("Material")
        .Field("shader", &Material::shader_)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("tiling", &Material::tiling)
        .Field("floats", &Material::floats_)
        .Validate([](const Material& m, FieldErrors& e) {
            // Checked on the whole material rather than while reading "floats", since which names
            // are valid depends on the shader field. Every unknown name gets its own error.
            for (const auto& [name, value] : m.floats_.values) {
                if (Shader::PropertyIndex(m.shader_, name) < 0)
                    e.Add("floats", "unknown property \"" + name + "\" for shader " +
                                        Shader::Name(m.shader_) + " (it has " +
                                        Shader::PropertyList(m.shader_) + ")");
            }
        });
}

}  // namespace engine
