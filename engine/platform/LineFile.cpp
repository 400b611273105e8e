// LineFile: whole lines or nothing, and one word about the first failure.
#include "engine/platform/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

LineFile::~LineFile() {
    Close();
}

bool LineFile::Open(const std::string& path, const std::string& name, std::string& why) {
    Close();
    failed_ = false;
    // O_NONBLOCK: opening a pipe with no reader must not wait for one (it is refused below).
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    const bool created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), kFlags);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return false;
    }
    fd_ = fd;
    path_ = path;
    name_ = name;
    size_ = static_cast<long long>(info.st_size);
    created_ = created;
    return true;
}

std::optional<RegularFile::Id> LineFile::Id() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
    return RegularFile::Id{info.st_dev, info.st_ino};
}

bool LineFile::Truncate(std::string& why) {
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0) {
        why = fd_ < 0 ? "not open" : std::strerror(errno);
        return false;
    }
    size_ = 0;
    return true;
}

void LineFile::Discard() {
    if (fd_ >= 0 && created_) ::unlink(path_.c_str());
    Close();
}

void LineFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
    created_ = false;
}

bool LineFile::WriteLine(std::string_view line) {
    if (fd_ < 0 || failed_) return false;
    buffer_.assign(line);
    buffer_ += '\n';
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int error = n < 0 ? errno : ENOSPC;  // a write of nothing: no room
        // Take back the part of the line that went out, so that the file ends with a whole line.
        if (done > 0) (void)!::ftruncate(fd_, size_);
        failed_ = true;
        Log::Error(name_ + " " + path_ + ": a write failed (" + std::strerror(error) +
                   "); nothing more is written to it in this run");
        return false;
    }
    size_ += static_cast<long long>(buffer_.size());
    return true;
}

}  // namespace engine
