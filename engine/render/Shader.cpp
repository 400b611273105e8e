// Shader: names and float properties of the shader kinds.
#include "engine/render/Shader.h"

namespace engine {

// Describes each shader kind through fixed tables: a display name, and float properties with their
// defaults. PropertyIndex and PropertyList both read the table that Properties returns, so an
// entry added there reaches lookup and message text together.
const char* Shader::Name(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "Lit";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::Additive:
            return "Additive";
        case ShaderKind::Dissolve:
            return "Dissolve";
    }
    return "?";
}

const std::vector<ShaderProperty>& Shader::Properties(ShaderKind kind) {
    // The order in each list is the slot order, and the v_params components in the mesh fragment
    // shader follow it: _Emission is slot 0 (x) for Lit but slot 2 (z) for Dissolve.
    static const std::vector<ShaderProperty> lit{{"_Emission", 0.0f}, {"_Rim", 0.35f}};
    static const std::vector<ShaderProperty> unlit{};
    static const std::vector<ShaderProperty> additive{{"_Intensity", 1.0f}};
    static const std::vector<ShaderProperty> dissolve{
        {"_Prop", 0.0f}, {"_EdgeWidth", 0.08f}, {"_Emission", 0.0f}, {"_Rim", 0.35f}};
    switch (kind) {
        case ShaderKind::Lit:
            return lit;
        case ShaderKind::Unlit:
            return unlit;
        case ShaderKind::Additive:
            return additive;
        case ShaderKind::Dissolve:
            return dissolve;
    }
    // A value outside the enum gets the empty list, so PropertyIndex answers -1.
    return unlit;
}

int Shader::PropertyIndex(ShaderKind kind, const std::string& name) {
    const auto& props = Properties(kind);
    for (size_t i = 0; i < props.size(); ++i) {
        if (props[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Shader::PropertyList(ShaderKind kind) {
    std::string out;
    for (const ShaderProperty& p : Properties(kind)) out += (out.empty() ? "" : ", ") + p.name;
    return out.empty() ? "none" : out;
}

}  // namespace engine
