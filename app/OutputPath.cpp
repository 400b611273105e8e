// OutputPath: the writability check of output files, and outputs that would overwrite another file.
#include "app/OutputPath.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

bool CheckOutputPath(const std::string& option, const std::string& path) {
    namespace fs = std::filesystem;
    auto fail = [&](const char* why) {
        std::fprintf(stderr, "spellpath: %s %s: %s\n", option.c_str(), path.c_str(), why);
        return false;
    };
    if (path.empty()) return fail("the file name is empty");
    std::error_code ec;
    const fs::path p(path);
    if (fs::exists(p, ec)) {
        if (fs::is_directory(p, ec)) return fail("is a folder, not a file");
        // A pipe would stop the run until someone reads it, and a device is not where a file goes.
        if (!fs::is_regular_file(p, ec)) return fail("is not a regular file");
        if (::access(path.c_str(), W_OK) != 0) return fail("the file cannot be written");
        return true;
    }
    const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) return fail("its folder does not exist");
    if (::access(parent.c_str(), W_OK | X_OK) != 0) return fail("its folder cannot be written");
    return true;
}

bool CheckDistinctFiles(const std::vector<RunFile>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
        const RunFile& out = files[i];
        if (!out.output || !out.id) continue;
        for (size_t j = 0; j < files.size(); ++j) {
            const RunFile& other = files[j];
            if (j == i || !other.id || *other.id != *out.id) continue;
            std::fprintf(stderr, "spellpath: %s %s: it is the same file as %s %s\n", out.what.c_str(),
                         out.path.c_str(), other.what.c_str(), other.path.c_str());
            return false;
        }
    }
    return true;
}
