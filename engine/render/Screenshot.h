// Screenshot: writes RGBA pixels (top row first) as a PNG file, opaque.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    // False with `error` set when the file cannot be written or the pixels do not fit the size.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error);
};

}  // namespace engine
