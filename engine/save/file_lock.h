#pragma once

#include <filesystem>
#include <string>

namespace eng {

// An advisory lock on a file, held by this process until the lock is destroyed: a second process asking
// for it is refused at once. The kernel drops the lock with the process however it ends (kill -9
// included), so no stale lock is ever left behind; the lock file itself stays, empty.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `path` when missing and locks it; false with `error` saying why (held by another process,
    // or the file cannot be created).
    bool Acquire(const std::filesystem::path& path, std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace eng
