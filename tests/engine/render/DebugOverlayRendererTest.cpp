// DebugOverlayRenderer, drawn offscreen (Mesa's offscreen driver, no display needed) and read
// back: clip rectangles become scissor boxes counted from the top, vertex colours blend over the
// frame, text samples the font atlas, lists past 65536 vertices still draw their last commands,
// and the GL state is left as it was found.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/platform/SdlWindow.h"
#include "engine/render/DebugOverlayRenderer.h"
#include "engine/render/GlProgram.h"

namespace {

constexpr int kSize = 128;
using Rgba = std::array<int, 4>;

class OverlayRenderer : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but gtest still runs TearDown, which is why the
    // context pointer starts null and is checked there.
    void SetUp() override {
        engine::WindowConfig config;
        config.width = config.height = kSize;
        config.offscreen = true;
        config.vsync = false;
        // With one sample per pixel, the exact colour comparisons below don't depend on how
        // samples are resolved.
        config.msaaSamples = 0;
        std::string error;
        ASSERT_EQ(window.Open(config, error), engine::WindowOpenResult::Opened) << error;
        // Pixel() flips rows with kSize, so the drawable must match the requested size in real
        // pixels.
        ASSERT_EQ(window.DrawableSize(), glm::ivec2(kSize, kSize));
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Stops ImGui from loading or saving a settings file, which would carry state from one run
        // to the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kSize, kSize);
        io.DeltaTime = 1.0f / 60.0f;
        ASSERT_TRUE(renderer.Attach(error)) << error;
    }
    void TearDown() override {
        // Detach comes while both the ImGui context and the window still exist; the window is a
        // member and outlives TearDown.
        renderer.Detach();
        if (context) ImGui::DestroyContext(context);
    }

    // Clears the frame to `background`, draws one overlay frame with `build` and returns the
    // data it drew.
    const ImDrawData& DrawFrame(const std::function<void()>& build, Rgba background = {0, 0, 0, 255}) {
        // glClear obeys the scissor test, so a box left enabled would keep old pixels outside it.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kSize, kSize);
        glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui::NewFrame();
        build();
        ImGui::Render();
        renderer.Draw(*ImGui::GetDrawData());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The draw data belongs to ImGui and holds until the next NewFrame or the end of the
        // context, so callers read it before drawing again.
        return *ImGui::GetDrawData();
    }
    // The pixel `y` rows from the top.
    static Rgba Pixel(int x, int y) {
        uint8_t p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // glReadPixels counts rows from the bottom: y = 24 from the top reads row 128 - 1 - 24 =
        // 103.
        glReadPixels(x, kSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    // This list needs no ImGui window around it, but it must be fetched between NewFrame and
    // Render, as the build callbacks do.
    static ImDrawList& Foreground() { return *ImGui::GetForegroundDrawList(); }

    engine::SdlWindow window;
    ImGuiContext* context = nullptr;
    engine::DebugOverlayRenderer renderer;
};

TEST_F(OverlayRenderer, ClipRectanglesCutTheDrawingCountedFromTheTop) {
    DrawFrame([] {
        Foreground().PushClipRect(ImVec2(16, 8), ImVec2(48, 40));
        // The rectangle covers the whole frame, so any black pixel afterwards is the work of the
        // clip rectangle alone.
        Foreground().AddRectFilled(ImVec2(0, 0), ImVec2(kSize, kSize), IM_COL32_WHITE);
        Foreground().PopClipRect();
    });
    struct Probe {
        int x, y;
        bool inside;
    };
    // The clip spans x 16 to 47 and y 8 to 39, its right and bottom edges being exclusive, so (47,
    // 39) is the last pixel inside. Counted from the bottom, the box would cover rows 88 to 119
    // and the last probe, at row 104, would turn white.
    const Probe probes[] = {{32, 24, true},
                            {17, 9, true},
                            {47, 39, true},
                            {32, 4, false},
                            {32, 44, false},
                            {12, 24, false},
                            {52, 24, false},
                            // where the box would be if rows were counted from the bottom
                            {32, kSize - 24, false}};
    for (const Probe& p : probes) {
        const Rgba expected = p.inside ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
        EXPECT_EQ(Pixel(p.x, p.y), expected) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(OverlayRenderer, ColoursBlendOverTheFrameAndTextSamplesTheFontAtlas) {
    DrawFrame(
        [] {
            // Alpha 128 / 255 is about 0.502, so red over the blue frame gives 255 * 0.502 = 128
            // red and 255 * 0.498 = 127 blue. The tolerance of 2 below allows for rounding.
            Foreground().AddRectFilled(ImVec2(0, 0), ImVec2(64, 64), IM_COL32(255, 0, 0, 128));
            Foreground().AddText(ImVec2(4, 80), IM_COL32(0, 255, 0, 255), "MMMM");
        },
        {0, 0, 255, 255});
    const Rgba mixed = Pixel(32, 32);
    EXPECT_NEAR(mixed[0], 128, 2);
    EXPECT_EQ(mixed[1], 0);
    EXPECT_NEAR(mixed[2], 127, 2);
    // The glyphs cover part of their quads: neither none of them nor all (solid quads).
    const ImFontGlyph& m = *ImGui::GetFont()->FindGlyph('M');
    // Area in pixels of the four glyph quads together, the yardstick for the lit count.
    const float quads = 4 * (m.X1 - m.X0) * (m.Y1 - m.Y0);
    const ImVec2 box = ImGui::CalcTextSize("MMMM");
    int lit = 0;
    for (int y = 80; y < 80 + static_cast<int>(box.y); ++y) {
        // The background has no green, so a value above 128 means the glyph covers more than half
        // of that pixel.
        for (int x = 4; x < 4 + static_cast<int>(box.x); ++x) lit += Pixel(x, y)[1] > 128;
    }
    EXPECT_GT(lit, quads / 4);
    EXPECT_LT(lit, quads * 0.9f);
    EXPECT_EQ(Pixel(100, 32), (Rgba{0, 0, 255, 255})) << "nothing drawn where nothing was asked";
}

TEST_F(OverlayRenderer, ListsPastSixteenBitIndicesStillDrawTheirLastCommands) {
    const ImDrawData& data = DrawFrame([] {
        // 17000 one-pixel squares of four vertices each along the top rows, then one green square.
        for (int i = 0; i < 17000; ++i) {
            // Squares fill rows 0 to 7 and then start over: i = 1100 lands at x = 76, row 8 % 8 =
            // 0. That keeps them clear of the green square.
            const float x = static_cast<float>(i % kSize), y = static_cast<float>(i / kSize % 8);
            Foreground().AddRectFilled(ImVec2(x, y), ImVec2(x + 1, y + 1), IM_COL32(80, 80, 80, 255));
        }
        // Its vertices start at 17000 * 4 = 68000. An index wrapped to 16 bits would be 68000 -
        // 65536 = 2464 and pick up a grey square instead.
        Foreground().AddRectFilled(ImVec2(64, 64), ImVec2(96, 96), IM_COL32(0, 255, 0, 255));
    });
    ASSERT_GT(data.TotalVtxCount, 65536);
    bool offsetUsed = false;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        // ImGui restarts indices at a new vertex offset when the backend declares support for it,
        // so a nonzero offset shows that path was really taken.
        for (const ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer) offsetUsed |= cmd.VtxOffset > 0;
    }
    EXPECT_TRUE(offsetUsed) << "the list should have been split by vertex offset";
    EXPECT_EQ(Pixel(80, 80), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(80, 4), (Rgba{80, 80, 80, 255}));
}

TEST_F(OverlayRenderer, LeavesTheGlStateAsItFoundIt) {
    engine::GlProgram program;
    std::string error;
    // A minimal program, needed just for a nonzero handle that can be bound and compared
    // afterwards.
    ASSERT_TRUE(program.Build("probe", "", "void main() { gl_Position = vec4(0.0); }\n",
                              "out vec4 o; void main() { o = vec4(1.0); }\n", error))
        << error;
    GLuint vao = 0, buffer = 0, texture = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glGenTextures(1, &texture);

    glUseProgram(program.Handle());
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texture sits on unit 0 while unit 3 is active, so a renderer that draws through unit 0
    // has to restore both the binding and the active unit.
    glActiveTexture(GL_TEXTURE3);
    glViewport(3, 5, 70, 60);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 30, 40);
    glDisable(GL_BLEND);
    // Separate colour and alpha factors, and separate equations below, catch a restore that saves
    // one value and applies it to both.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_SUBTRACT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);

    // The frame is built by hand because DrawFrame would itself change the viewport and switch the
    // scissor test off.
    ImGui::NewFrame();
    Foreground().PushClipRect(ImVec2(8, 8), ImVec2(100, 100));
    Foreground().AddRectFilled(ImVec2(0, 0), ImVec2(64, 64), IM_COL32(255, 0, 0, 128));
    Foreground().AddText(ImVec2(4, 80), IM_COL32_WHITE, "some text");
    Foreground().PopClipRect();
    ImGui::Render();
    renderer.Draw(*ImGui::GetDrawData());
    // With no vertices the renderer might touch no state, and the checks below would pass without
    // proving anything.
    ASSERT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);

    struct Expected {
        const char* name;
        GLenum query;
        GLint value;
    };
    const Expected values[] = {
        {"program", GL_CURRENT_PROGRAM, static_cast<GLint>(program.Handle())},
        {"vertex array", GL_VERTEX_ARRAY_BINDING, static_cast<GLint>(vao)},
        {"array buffer", GL_ARRAY_BUFFER_BINDING, static_cast<GLint>(buffer)},
        {"active texture", GL_ACTIVE_TEXTURE, GL_TEXTURE3},
        {"blend source", GL_BLEND_SRC_RGB, GL_ONE},
        {"blend destination", GL_BLEND_DST_RGB, GL_ONE},
        {"blend alpha source", GL_BLEND_SRC_ALPHA, GL_ZERO},
        {"blend alpha destination", GL_BLEND_DST_ALPHA, GL_ONE},
        {"blend equation", GL_BLEND_EQUATION_RGB, GL_FUNC_REVERSE_SUBTRACT},
        {"blend alpha equation", GL_BLEND_EQUATION_ALPHA, GL_FUNC_SUBTRACT},
    };
    for (const Expected& e : values) {
        // A query that fails leaves -1, which matches none of the expected values.
        GLint v = -1;
        glGetIntegerv(e.query, &v);
        EXPECT_EQ(v, e.value) << e.name;
    }
    GLint texture0 = 0, viewport[4] = {}, scissor[4] = {};
    // The texture binding is read per active unit, so unit 0 is selected here, after the loop has
    // already checked that unit 3 was still active.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
    EXPECT_EQ(texture0, static_cast<GLint>(texture)) << "texture of unit 0";
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{3, 5, 70, 60}));
    EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), (std::vector<GLint>{1, 2, 30, 40}));
    const std::pair<GLenum, bool> enabled[] = {{GL_SCISSOR_TEST, true},
                                               {GL_BLEND, false},
                                               {GL_DEPTH_TEST, true},
                                               {GL_CULL_FACE, true},
                                               {GL_STENCIL_TEST, true}};
    for (const auto& [capability, on] : enabled) {
        EXPECT_EQ(glIsEnabled(capability) == GL_TRUE, on) << "capability 0x" << std::hex << capability;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The program and vertex array are unbound before deletion, and everything is freed here while
    // the window's GL context still exists.
    glUseProgram(0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &buffer);
    glDeleteTextures(1, &texture);
    program.Release();
}

}  // namespace
