// Screenshot: PNG files through stb_image_write. The stb implementations come compiled in
// Debian's libstb, which the engine links (through Dear ImGui's package); nobody defines the
// STB_*_IMPLEMENTATION macros, so there is one copy of each, the one Dear ImGui uses too.
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) + " but has " +
                std::to_string(rgba.size()) + " bytes";
        return false;
    }
    // The frame buffer's alpha says nothing about the picture: store it opaque.
    std::vector<uint8_t> opaque(rgba);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace engine
