// NullWindow: the stand-in window of runs without a display.
#include "engine/platform/NullWindow.h"

namespace engine {

void NullWindow::PumpEvents() {
    ++pumps_;
    if (hook_) hook_(*this);
}

}  // namespace engine
