// NullWindow: a window that is not there: no events, no GL context, a fixed drawable size.
// Tests script focus changes and close requests on it through the pump hook.
#pragma once

#include <functional>

#include "engine/platform/Window.h"

namespace engine {

class NullWindow final : public Window {
public:
    explicit NullWindow(glm::ivec2 size = {540, 960}) : size_(size) {}

    void PumpEvents() override;
    void WaitEvents(double /*seconds*/) override { PumpEvents(); }
    bool CloseRequested() const override { return closeRequested_; }
    bool HasFocus() const override { return focused_; }
    glm::ivec2 DrawableSize() const override { return size_; }
    bool HasGlContext() const override { return false; }
    void Present() override { ++presented_; }

    void RequestClose() { closeRequested_ = true; }
    void SetFocus(bool focused) { focused_ = focused; }
    void SetDrawableSize(glm::ivec2 size) { size_ = size; }
    // Runs at every pump, where a real window would read the machine's events.
    void SetPumpHook(std::function<void(NullWindow&)> hook) { hook_ = std::move(hook); }
    int PumpCount() const { return pumps_; }
    int PresentCount() const { return presented_; }

private:
    std::function<void(NullWindow&)> hook_;
    glm::ivec2 size_;
    bool closeRequested_ = false;
    bool focused_ = true;
    int pumps_ = 0;
    int presented_ = 0;
};

}  // namespace engine
