// RegularFile: bounded, non-blocking whole-file reads and file identity.
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Reads a file into memory under a size limit and identifies files by device and inode. Read opens
// first and then checks the open descriptor, so the file examined is the one read. Its outcome is
// Missing, Read or Unreadable, and `text` is empty unless it is Read.
std::string TooLarge(std::size_t maxBytes) {
    return maxBytes >= (1u << 20) ? "it is larger than " + std::to_string(maxBytes >> 20) + " MB"
                                  : "it is larger than " + std::to_string(maxBytes) + " bytes";
}
}  // namespace

RegularFile::ReadResult RegularFile::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                                          std::string& why) {
    text.clear();
    // O_NONBLOCK: opening a pipe with no writer must not wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Only ENOENT counts as missing; a permission error, for one, is Unreadable with its
        // reason.
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return ReadResult::Unreadable;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        why = TooLarge(maxBytes);
        return ReadResult::Unreadable;
    }
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > maxBytes) break;
            // One byte over the limit is enough to prove growth. With maxBytes 10 and a 10-byte
            // file the buffer becomes 11: a read of 0 ends it as good, a read of 1 makes got 11,
            // refused below.
            text.resize(std::min(maxBytes + 1, text.size() + 4096));  // the file may have grown
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            text.clear();
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts the unused room, also when the file shrank meanwhile.
    text.resize(got);
    if (got > maxBytes) {
        text.clear();
        why = TooLarge(maxBytes);
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

std::optional<RegularFile::Id> RegularFile::IdOf(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link and its target give equal Ids.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Id{info.st_dev, info.st_ino};
}

}  // namespace engine
