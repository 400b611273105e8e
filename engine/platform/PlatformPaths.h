// PlatformPaths: where a phone keeps the app's own files and its packaged content. Desktops
// answer nothing here and keep their own conventions (the data folder, the content folder).
#pragma once

#include <string>

namespace engine {

class PlatformPaths {
public:
    // True on phones, where the data folder is SDL's preference path and the content ships
    // inside the app's package.
    static bool IsPhone();
    // SDL's preference path for the app, without the trailing separator; empty when SDL has none.
    static std::string PreferenceFolder();
    // The content root inside the app's package ("content"), read through SDL's file layer.
    static const char* PackagedContentRoot() { return "content"; }
};

}  // namespace engine
