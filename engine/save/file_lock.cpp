#include "engine/save/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FileLock::~FileLock() {
    Release();
}

bool FileLock::Acquire(const std::filesystem::path& path, std::string& error) {
    Release();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path.string() + " to lock it: " + std::strerror(errno);
        return false;
    }
    // flock, not fcntl: fcntl locks belong to the process and vanish when any descriptor of the file closes.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        close(fd);
        error = cause == EWOULDBLOCK
                    ? "another copy of the game is using it (it holds a lock on " + path.string() + ")"
                    : "cannot lock " + path.string() + ": " + std::strerror(cause);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Release() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace eng
