// LineFile: an output of text lines (a trace, a recording, a log) that never leaves a line cut in
// two. Only a regular file is opened (a pipe or a device is refused, never waited on). Each line
// goes out whole or not at all: when a write fails (a full disk, a file-size limit) the file is
// cut back to its last whole line, the failure is logged once, and later lines are dropped.
// Opening does not change the file, so that a caller can compare it with other files first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/RegularFile.h"

namespace engine {

class LineFile {
public:
    LineFile() = default;
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Opens `path` for writing (created if missing), without waiting and without changing what it
    // holds. False with `why` when it is not a regular file or cannot be opened. `name` starts
    // the message of a failed write ("--trace", "analytics").
    bool Open(const std::string& path, const std::string& name, std::string& why);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    std::optional<RegularFile::Id> Id() const;
    // Empties the file: lines are then written from the start. (Without it they are appended.)
    bool Truncate(std::string& why);
    // Closes the file, and removes it if Open created it: a refused output leaves nothing behind.
    void Discard();
    void Close();

    // Writes `line` and a newline. False once a write has failed.
    bool WriteLine(std::string_view line);
    bool WriteFailed() const { return failed_; }

private:
    int fd_ = -1;
    std::string path_;
    std::string name_;
    std::string buffer_;
    long long size_ = 0;  // bytes of whole lines in the file
    bool created_ = false;
    bool failed_ = false;
};

}  // namespace engine
