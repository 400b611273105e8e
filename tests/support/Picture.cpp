// Picture: PNG reading through stb_image and the pixel counts.
#include "support/Picture.h"

#include <stb_image.h>

#include <cstdlib>

namespace testing_support {

// Decodes an image file into tightly packed RGB rows, which the two counting methods then scan; a
// failed load leaves an empty picture, for which both return 0.
bool Picture::Load(const std::string& path) {
    int channels = 0;
    // Asking for 3 channels gives three bytes per pixel whatever the file holds; channels receives
    // the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) {
        width = height = 0;
        rgb.clear();
        return false;
    }
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
}

int Picture::CountNear(float x0, float y0, float x1, float y1, int r, int g, int b, int tolerance) const {
    int n = 0;
    // The end is excluded, so boxes sharing an edge count no pixel twice.
    for (int y = int(y0 * height); y < int(y1 * height); ++y)
        for (int x = int(x0 * width); x < int(x1 * width); ++x) {
            const uint8_t* p = At(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++n;
        }
    return n;
}

int Picture::Colours() const {
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        // Four bits per channel: (255, 128, 16) gives 15, 8, 1 and the key 3969, below 4096.
        const int key = (rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4);
        if (!seen[static_cast<size_t>(key)]) seen[static_cast<size_t>(key)] = true, ++n;
    }
    return n;
}

}  // namespace testing_support
