// OutputPath: whether a file named on the command line can be written, checked before anything
// is written, so that a bad path costs one line on stderr and nothing else.
#pragma once

#include <string>

// True when `path` can be created or overwritten; otherwise prints
// "spellpath: OPTION PATH: why" on stderr and returns false.
bool CheckOutputPath(const std::string& option, const std::string& path);
