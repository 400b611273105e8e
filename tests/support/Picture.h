// Picture: a saved screenshot read back as 8-bit RGB, with the few questions the window tests
// ask of it (a pixel, how many pixels in a box are close to a colour, how many colours there are).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    // Reads a PNG file; false (and an empty picture) when it cannot be read.
    bool Load(const std::string& path);
    // (x, y) from the top-left, as the file stores it.
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    // Pixels in a box (fractions of the picture from the top-left) close to a colour.
    int CountNear(float x0, float y0, float x1, float y1, int r, int g, int b, int tolerance) const;
    // Distinct colours (in steps of 16), to tell a drawn picture from a blank one.
    int Colours() const;
};

}  // namespace testing_support
