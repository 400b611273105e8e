// DebugOverlay: the developer overlay drawn with Dear ImGui on top of the frame: the debug log
// window's key-value lines (by category, in their colours) and the engine log's recent lines.
// F1 shows and hides it. Needs the SDL window and its GL context; headless runs never make one.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/DebugOverlayRenderer.h"
#include "engine/render/RenderPass.h"

struct ImGuiContext;

namespace engine {

class DebugOverlay final : public RenderPass {
public:
    DebugOverlay() = default;
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // `sdlWindow` is an SDL_Window*, `glContext` its SDL_GLContext, current on this thread.
    bool Init(void* sdlWindow, void* glContext, std::string& error);
    // Frees the overlay's GL objects; call while the context is current.
    void Shutdown();

    // Gives an SDL event (const SDL_Event*) to the overlay. True when the overlay is showing and
    // the pointer is over it, so the game should not get the press.
    bool ProcessEvent(const void* sdlEvent);

    void Draw(const RenderView& view) override;

private:
    void DrawWindows(const RenderView& view);

    ImGuiContext* context_ = nullptr;
    DebugOverlayRenderer renderer_;
    uint64_t toggledFrame_ = 0;
    bool showInfo_ = true, showWarnings_ = true, showErrors_ = true;
};

}  // namespace engine
