// PackagedFile: reads a whole file through SDL's file layer, so that on a phone the game's content
// (scenes, sprites, fonts, sounds) is read from inside the app's package (a relative path there
// names the package's assets) as well as from a folder on a desktop.
#pragma once

#include <string>

namespace engine {

// Reads every byte of `path` into `bytes`; false (bytes empty) when it cannot be read.
bool ReadPackagedFile(const std::string& path, std::string& bytes);

}  // namespace engine
