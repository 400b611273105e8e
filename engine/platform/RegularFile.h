// RegularFile: reading a file of unknown origin whole, without blocking on a pipe or a device
// and without reading past a size limit, and telling two paths to one file apart from two files.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class RegularFile {
public:
    enum class ReadResult { Missing, Read, Unreadable };

    // Which file a path names: device and inode, after links.
    struct Id {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Id&) const = default;
    };

    // Reads `path` whole into `text` if it is a regular file of at most `maxBytes` (a file that
    // grows past the limit while it is read is refused too). Unreadable with `why` otherwise.
    static ReadResult Read(const std::string& path, std::size_t maxBytes, std::string& text,
                           std::string& why);
    // The file `path` names, or nothing when there is none.
    static std::optional<Id> IdOf(const std::string& path);
};

}  // namespace engine
