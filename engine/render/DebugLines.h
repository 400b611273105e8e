// DebugLines: lines in the world for developers, drawn over the scene while the debug overlay
// is showing (F1), never in a player's view otherwise. A line lives for the frame in which it
// was added (it is drawn in that frame's render phase); headless runs keep the list, so tests
// can read what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderPass.h"

namespace engine {

struct DebugLine {
    Vec3 from, to;
    Color color;
};

class DebugLines : public WorldModule {
public:
    explicit DebugLines(World& world) : WorldModule(world) {}
    static DebugLines& Current();

    static void Add(const Vec3& from, const Vec3& to, const Color& color = Color::White());
    const std::vector<DebugLine>& Lines() const { return lines_; }

    // Lines of the previous frame go when a new frame's input phase begins.
    void OnInput() override;

    // GL side, for the scene renderer.
    bool Attach(std::string& error);
    void Detach();
    void Draw(const RenderView& view);

private:
    std::vector<DebugLine> lines_;
    std::vector<float> vertices_;
    GlProgram program_;
    uint32_t vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    bool attached_ = false;
};

}  // namespace engine
