#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace test {

// Makes a file unwritable for as long as it lives: by its mode for an ordinary user, by the immutable
// flag for root (whom modes do not stop). Ok() is false when neither could be done (no
// CAP_LINUX_IMMUTABLE, or a file system without the flag); the test then skips.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(std::filesystem::path path) : path_(std::move(path)) {
        if (geteuid() != 0) {
            ok_ = chmod(path_.c_str(), 0444) == 0;
            byMode_ = ok_;
            return;
        }
        ok_ = SetImmutable(true);
    }
    ~ReadOnlyFile() {
        if (byMode_) {
            chmod(path_.c_str(), 0644);
        } else if (ok_) {
            SetImmutable(false);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool Ok() const { return ok_; }

  private:
    bool SetImmutable(bool on) {
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::filesystem::path path_;
    bool ok_ = false;
    bool byMode_ = false;
};

}  // namespace test
