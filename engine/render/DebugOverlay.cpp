// DebugOverlay: Dear ImGui windows over the game: the debug log window and the engine log. SDL
// input reaches the UI through the packaged SDL2 platform backend; DebugOverlayRenderer draws it.
#include "engine/render/DebugOverlay.h"

#include <SDL.h>
#include <imgui.h>

#include <backends/imgui_impl_sdl.h>
#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DebugLogWindow.h"
#include "engine/platform/Input.h"

namespace engine {

// Owns a Dear ImGui context from Init to Shutdown and builds two windows in it, one for debug log
// entries and one for engine log lines. Events enter through ProcessEvent, which feeds the SDL
// backend, and Draw then handles the F1 toggle, runs one UI frame and hands the resulting
// triangles to the renderer. The methods make this context current before they use the UI, and a
// null context_ turns them into no-ops.
DebugOverlay::~DebugOverlay() {
    // Without a current context only the CPU side can go; Shutdown is the tidy way out.
    if (context_) ImGui::DestroyContext(context_);
}

bool DebugOverlay::Init(void* sdlWindow, void* glContext, std::string& error) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.FontGlobalScale = 1.25f;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.92f;
    // The platform backend starts before the renderer, and a failure of either undoes what has
    // already started. context_ goes back to null, so later calls to ProcessEvent, Draw and
    // Shutdown return early.
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        error = "the overlay's SDL backend did not start";
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    if (!renderer_.Attach(error)) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
        context_ = nullptr;
        return false;
    }
    return true;
}

void DebugOverlay::Shutdown() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // The context is destroyed last, because both the renderer's Detach and the SDL backend's
    // shutdown still write to the UI's state.
    renderer_.Detach();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    context_ = nullptr;
}

bool DebugOverlay::ProcessEvent(const void* sdlEvent) {
    if (!context_) return false;
    ImGui::SetCurrentContext(context_);
    // A hidden overlay is fed too, so its idea of the pointer and the keys is current when it is
    // shown. The result reports mouse capture alone, not keyboard capture.
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
    return DebugLogWindow::Visible() && ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::Draw(const RenderView& view) {
    if (!context_) return;
    // A paused window repaints without new frames: toggle once per frame of the world.
    const uint64_t frame = World::Current()->FrameCount();
    // If F1 goes down in frame 120 and that frame is painted three times, the first paint toggles
    // and stores 120 and the other two skip. Without the stored frame the window would flip on
    // each repaint.
    if (frame != toggledFrame_ && Input::GetKeyDown(Key::F1)) {
        toggledFrame_ = frame;
        DebugLogWindow::ToggleVisible();
    }
    // Returning before NewFrame keeps NewFrame and Render paired; the toggle sits above this line
    // because a hidden overlay must still react to F1.
    if (!DebugLogWindow::Visible()) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawWindows(view);
    ImGui::Render();
    renderer_.Draw(*ImGui::GetDrawData());
}

void DebugOverlay::DrawWindows(const RenderView& view) {
    const float w = static_cast<float>(view.viewport.x), h = static_cast<float>(view.viewport.y);
    // FirstUseEver sets a starting layout that the user may then move. For a 1280x720 view this
    // window spans y 8 to 281.6 and the log window y 289.6 to 697.6, leaving a gap of 8.
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(w - 16, h * 0.38f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug log  (F1)")) {
        ImGui::Text("frame %llu   %.0f fps", static_cast<unsigned long long>(World::Current()->FrameCount()),
                    static_cast<double>(ImGui::GetIO().Framerate));
        ImGui::Separator();
        // Categories in the order their first line arrived.
        std::vector<std::string> categories;
        for (const DebugLogEntry& e : DebugLogWindow::Entries()) {
            // A linear search over a vector keeps arrival order, which a sorted set would lose.
            if (std::find(categories.begin(), categories.end(), e.category) == categories.end())
                categories.push_back(e.category);
        }
        if (categories.empty()) ImGui::TextDisabled("nothing written yet");
        for (const std::string& category : categories) {
            const std::string title = category.empty() ? std::string("(no category)") : category;
            if (!ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (const DebugLogEntry& e : DebugLogWindow::Entries()) {
                if (e.category != category) continue;
                ImGui::TextColored(ImVec4(e.color.r, e.color.g, e.color.b, e.color.a), "%s: %s",
                                   e.key.c_str(), e.value.c_str());
            }
        }
    }
    // Dear ImGui wants End after each Begin, even when Begin returned false for a collapsed
    // window, so this stays outside the if. EndChild follows the same rule.
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(8, h * 0.38f + 16), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(w - 16, h * 0.6f - 24), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log")) {
        ImGui::Checkbox("info", &showInfo_);
        ImGui::SameLine();
        ImGui::Checkbox("warnings", &showWarnings_);
        ImGui::SameLine();
        ImGui::Checkbox("errors", &showErrors_);
        ImGui::SameLine();
        if (ImGui::SmallButton("clear")) Log::Clear();
        ImGui::Separator();
        ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
        for (const LogEntry& e : Log::Entries()) {
            ImVec4 colour(0.85f, 0.85f, 0.85f, 1.0f);
            if (e.level == LogLevel::Info && !showInfo_) continue;
            if (e.level == LogLevel::Warning) {
                if (!showWarnings_) continue;
                colour = ImVec4(1.0f, 0.8f, 0.3f, 1.0f);
            }
            if (e.level == LogLevel::Error) {
                if (!showErrors_) continue;
                colour = ImVec4(1.0f, 0.4f, 0.35f, 1.0f);
            }
            // The line goes in as an argument, not as the format, so a percent sign in a log
            // message prints as it is.
            ImGui::TextColored(colour, "%s", e.Line().c_str());
        }
        // Follow new lines unless the reader has scrolled up.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    ImGui::End();
}

}  // namespace engine
