// DebugLines: the per-frame list and its GL lines.
#include "engine/render/DebugLines.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/platform/DebugLogWindow.h"

namespace engine {

namespace {

// Gathers world-space segments in the current world's list and, while the debug log window is
// visible, expands them into a vertex stream drawn with a single GL_LINES call. Add appends
// through Current, Draw reads the list without clearing it, and OnInput empties it, so a repaint
// with no new input phase shows the same lines again. Draw does nothing until Attach has
// succeeded, yet the list fills and clears regardless.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kLineFragment = R"(
precision mediump float;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

}  // namespace

DebugLines& DebugLines::Current() {
    return World::Current()->GetModule<DebugLines>();
}

void DebugLines::Add(const Vec3& from, const Vec3& to, const Color& color) {
    Current().lines_.push_back({from, to, color});
}

void DebugLines::OnInput() {
    lines_.clear();
}

bool DebugLines::Attach(std::string& error) {
    if (!program_.Build("debug lines", "", kLineVertex, kLineFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    // Each vertex is seven floats, a 28-byte stride: position at byte 0, colour at byte 12. Draw
    // has to push its floats in this same order.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    attached_ = true;
    return true;
}

void DebugLines::Detach() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    // Zeroed names and capacity let Attach run again: its new buffer has no storage, and a
    // capacity of 0 makes the next Draw allocate some.
    vao_ = buffer_ = 0;
    capacity_ = 0;
    program_.Release();
    attached_ = false;
}

void DebugLines::Draw(const RenderView& view) {
    if (!attached_ || lines_.empty() || !view.camera || !DebugLogWindow::Visible()) return;
    vertices_.clear();
    for (const DebugLine& l : lines_) {
        for (const Vec3& p : {l.from, l.to}) {
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = vertices_.size() * sizeof(float);
    // Capacity is in bytes and doubles the need, so a few more lines don't reallocate: 10 lines
    // take 10 * 2 * 7 * 4 = 560 bytes and reserve 1120.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.Handle());
    glUniformMatrix4fv(program_.Uniform(UniformId::ViewProj), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glBindVertexArray(vao_);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size() * 2));
    glBindVertexArray(0);
}

}  // namespace engine
