// DataFolderLock: one running program per data folder. An exclusive advisory lock (flock) on the
// file `.lock` in the folder, held until Release or the end of the process, however it ends: the
// system drops the lock with the process, so a crash leaves nothing to clean up. The holder
// writes its process id into the file, so that a second run can say who has the folder.
#pragma once

#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result {
        Held,            // this process has the folder
        Busy,            // another process has it
        ReadOnlyFolder,  // the folder cannot be written and has no lock file: no one saves there
        Unavailable      // no lock could be taken (a file system without locks, say)
    };
    static constexpr const char* kFileName = ".lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of the existing folder `folder` without waiting. Busy: `detail` is
    // "process N" when the holder wrote its id, else empty. Unavailable: `detail` says why.
    Result Acquire(const std::string& folder, std::string& detail);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
