// OutputPath: whether the files named on the command line can be written, checked before anything
// is written, so that a bad path costs one line on stderr and nothing else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/RegularFile.h"

// True when `path` can be created, or is a regular file that can be overwritten; otherwise prints
// "spellpath: OPTION PATH: why" on stderr and returns false.
bool CheckOutputPath(const std::string& option, const std::string& path);

// A file the run reads or writes, for telling them apart.
struct RunFile {
    std::string what;  // "--trace", "the preference store"
    std::string path;
    bool output = false;
    std::optional<engine::RegularFile::Id> id;  // none: there is no such file
};

// True when no output is the same file (device and inode, after links) as another file of the
// run; otherwise prints "spellpath: OPTION PATH: it is the same file as WHAT PATH" and returns false.
bool CheckDistinctFiles(const std::vector<RunFile>& files);
