// GlProgram: compile, link, and uniform lookup.
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {

// GL counts the closing zero in the log length and reports 0 when there is no log. The buffer
// keeps at least one zero byte, so an object without a log yields an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// On failure the shader is already deleted and `error` is set; on success the caller owns the
// returned shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void GlProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // The locations and the frame mark belonged to the deleted program, whose uniform values went
    // with it.
    uniforms_.fill(-1);
    sharedUniformsFrame = 0;
}

bool GlProgram::Build(const std::string& label, const std::string& defines, const char* vertexSource,
                      const char* fragmentSource, std::string& error) {
    // The old program goes first, so a failed Build leaves none rather than the previous one.
    Release();
    // GLSL ES wants the version directive before anything else, so the sources must not carry
    // their own. `defines` has to end in a newline, or the source's first line would join the last
    // define.
    const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertexSource, error);
    if (!vs) return (error = label + ": " + error, false);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return (error = label + ": " + error, false);
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = label + ": link: " + InfoLog(program_, true);
        Release();
        return false;
    }
    // Indexed by UniformId, so the order must match the enum; the assert below catches a different
    // count but not two swapped names.
    static const char* const kNames[] = {
        "u_viewProj", "u_model",      "u_color",      "u_params",        "u_extra",     "u_morphWeights",
        "u_lightDir", "u_lightColor", "u_ambientSky", "u_ambientGround", "u_cameraPos", "u_fogColor",
        "u_fog",      "u_texture",    "u_camRight",   "u_camUp",         "u_intensity", "u_shadowColor"};
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(UniformId::Count));
    for (size_t i = 0; i < uniforms_.size(); ++i) uniforms_[i] = glGetUniformLocation(program_, kNames[i]);
    return true;
}

}  // namespace engine
