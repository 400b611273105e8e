// PackagedFile: whole-file reads through SDL_RWops.
#include "engine/platform/PackagedFile.h"

#include <SDL_rwops.h>

#include <filesystem>

namespace engine {

bool ReadPackagedFile(const std::string& path, std::string& bytes) {
    bytes.clear();
#if !defined(__ANDROID__)
    // A folder's files are looked at first: SDL's error text for a missing file is kept per
    // thread, and the content loader's threads would leave it behind.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
#endif
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    char chunk[16384];
    size_t got = 0;
    while ((got = SDL_RWread(file, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
    SDL_RWclose(file);
    return true;
}

}  // namespace engine
