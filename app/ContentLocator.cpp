// ContentLocator: installed folder first, then the source tree.
#include "app/ContentLocator.h"

#include <filesystem>

#include "engine/platform/PlatformPaths.h"

// Picks the default content folder: the packaged root on a phone, otherwise an installed folder
// that holds build.json, otherwise the source path fixed at compile time.
std::string FindContentDir() {
    namespace fs = std::filesystem;
    if (engine::PlatformPaths::IsPhone()) return engine::PlatformPaths::PackagedContentRoot();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parents up, so /opt/bin/spellpath gives /opt/share/spellpath/content.
        fs::path installed = exe.parent_path().parent_path() / "share" / "spellpath" / "content";
        if (fs::exists(installed / "build.json", ec)) return installed.string();
    }
    return SPELLPATH_SOURCE_CONTENT;
}
