// VirtualDisplay: an X server without a screen (Xvfb) for window tests and benchmarks on
// machines with no display. Start() runs Xvfb on a free display number and points DISPLAY at
// it; the destructor stops it and restores DISPLAY. Linux only; the game never uses it.
#pragma once

#include <sys/types.h>
#include <string>

namespace engine {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // True if an Xvfb program is on the PATH.
    static bool XvfbInstalled();
    // Starts Xvfb with a screen of at least width x height pixels. False with `error` set.
    bool Start(int width, int height, std::string& error);
    void Stop();
    bool Running() const { return pid_ > 0; }
    const std::string& Name() const { return name_; }  // ":99"

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace engine
