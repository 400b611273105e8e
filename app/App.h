// App: what main() runs: parse the command line, then check content, run headless or open a window.
#pragma once

#include <functional>

namespace engine {
class World;
}

int RunApp(int argc, char** argv);

// Test hook: called after every frame of a run started by RunApp in this process.
void SetAppFrameHook(std::function<void(engine::World&)> hook);
