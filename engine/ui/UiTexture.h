// UiTexture: pixels that the interface draws with, kept on the CPU (sprites, the font atlas).
// RGBA, 8 bits a channel, rows from the bottom (as GL reads them). The renderer uploads a
// texture again whenever its version changes; headless runs only ever read the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct UiTexture {
    UiTexture();

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint64_t id;           // unique in the process
    uint32_t version = 0;  // bumped by whoever changes the pixels
    bool filterNearest = false;

    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        ++version;
    }

    // One opaque white pixel: what plain graphics draw with.
    static const UiTexture& White();
};

}  // namespace engine
