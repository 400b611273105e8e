// NullWindow: the stand-in window of runs without a display.
// Depends on: Window.
#include "engine/platform/NullWindow.h"

namespace engine {

void NullWindow::PumpEvents() {
    ++pumps_;
    if (hook_) hook_(*this);
}

}  // namespace engine
