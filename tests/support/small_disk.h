#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace test {

// A small file system of its own (tmpfs of `bytes`), mounted over a fresh folder for the test and taken
// away after it: a disk that fills up, or turns read-only, without touching any other. Mounting needs
// the right to mount (root, CAP_SYS_ADMIN); without it Mounted() is false and `Why()` says so, and the
// test skips.
class SmallDisk {
  public:
    explicit SmallDisk(uint64_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (mount("tmpfs", dir_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            umount2(dir_.Path().c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& Path() const { return dir_.Path(); }

    uint64_t FreeBytes() const {
        struct statvfs disk {};
        statvfs(dir_.Path().c_str(), &disk);
        return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    }
    // Takes space with a filler file until `leave` bytes (rounded down to whole pages) are free.
    bool FillLeaving(uint64_t leave) {
        const uint64_t free = FreeBytes();
        if (free <= leave) {
            return true;
        }
        const int fd = open((dir_.Path() / ("filler-" + std::to_string(fillers_++))).c_str(),
                            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const bool filled = fd >= 0 && posix_fallocate(fd, 0, static_cast<off_t>(free - leave)) == 0;
        if (fd >= 0) {
            close(fd);
        }
        return filled;
    }
    // Frees every filler.
    void Empty() {
        for (int i = 0; i < fillers_; ++i) {
            std::filesystem::remove(dir_.Path() / ("filler-" + std::to_string(i)));
        }
        fillers_ = 0;
    }
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return mount(nullptr, dir_.Path().c_str(), nullptr, flags, nullptr) == 0;
    }

  private:
    TempDir dir_;
    bool mounted_ = false;
    std::string why_;
    int fillers_ = 0;
};

}  // namespace test
