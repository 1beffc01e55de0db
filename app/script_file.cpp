/*
 * Reads a whole script into memory, or says in words why it cannot. The file is opened, checked
 * through its descriptor and read up to a fixed limit.
 */
#include "app/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rr {

ScriptFile ReadScriptFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {std::nullopt, std::string("it cannot be read: ") + std::strerror(errno)};
    }
    ScriptFile result;
    struct stat info {};
    // Asks the open descriptor, not the path, so the check and the reads concern the same file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.problem = "it is not a regular file";
    } else {
        // The one spare byte reveals a file that is too long: 1048576 bytes pass, 1048577 fill the
        // buffer and are refused.
        std::string text(kMaxScriptBytes + 1, '\0');
        size_t filled = 0;
        ssize_t got = 0;
        while (filled < text.size() && (got = ::read(fd, text.data() + filled, text.size() - filled)) != 0) {
            // An interrupted read adds nothing and is tried again.
            if (got < 0 && errno != EINTR) {
                break;
            }
            filled += got > 0 ? static_cast<size_t>(got) : 0;
        }
        if (got < 0) {
            result.problem = std::string("it cannot be read: ") + std::strerror(errno);
        } else if (filled > kMaxScriptBytes) {
            result.problem = "it is longer than 1 MiB";
        } else {
            text.resize(filled);
            result.text = std::move(text);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace rr
