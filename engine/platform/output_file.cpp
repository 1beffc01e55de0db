/*
 * Turns a path and bytes into a finished file or a one-line error. WriteOutputFile resolves links,
 * then picks by file type between WriteReplacing, which renames a temporary file over the target,
 * and WriteInPlace, which writes to the existing object. Both send their bytes through WriteAll,
 * which leaves the cause of a failure in errno for Failure to word.
 */
#include "engine/platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

std::string Failure(const char* what, const std::string& shown, int error) {
    return std::string(what) + " \"" + shown + "\": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in and the message still has a
            // cause.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string WriteReplacing(const std::string& target, std::string_view bytes, const std::string& shown) {
    // Being in the target's own folder keeps the rename within one file system; mkstemp fills in
    // the X's.
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return Failure("cannot create", shown, errno);
    }
    struct stat previous {};
    // The umask can only be read by setting it, so it is put back at once.
    const mode_t umask = ::umask(0);
    ::umask(umask);
    // mkstemp creates the file as 0600. A replaced file passes on its permissions; a new one with
    // umask 022 gets 0644.
    const mode_t mode = ::stat(target.c_str(), &previous) == 0 ? previous.st_mode & 07777 : 0666 & ~umask;
    // Flushing to the disk before the rename makes a full disk show up here, before the file counts as
    // written.
    const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now, since close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int failure = !written ? writeError : errno;
        ::unlink(temporary.c_str());
        return Failure("cannot write", shown, failure);
    }
    return {};
}

std::string WriteInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        return "cannot write \"" + path + "\": no program reads from it";
    }
    if (fd < 0) {
        return Failure("cannot open", path, errno);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Only the open must not wait; with O_NONBLOCK left on, a full FIFO would fail with EAGAIN.
    const bool written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && WriteAll(fd, bytes);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        return Failure("cannot write", path, written ? errno : writeError);
    }
    return {};
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    const std::string target = error ? path : resolved.string();
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return WriteReplacing(target, bytes, path);
    }
    if (S_ISDIR(info.st_mode)) {
        return "cannot write \"" + path + "\": it is a folder";
    }
    return WriteInPlace(path, bytes);
}

}  // namespace eng
