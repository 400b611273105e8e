// PlatformPaths: SDL's preference path.
#include "engine/platform/PlatformPaths.h"

#include <SDL.h>

namespace engine {

bool PlatformPaths::IsPhone() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

std::string PlatformPaths::PreferenceFolder() {
    char* path = SDL_GetPrefPath("", "spellpath");  // on a phone: the app's private storage
    if (!path) return "";
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace engine
