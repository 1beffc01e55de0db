/*
 * Asks stat, which follows symbolic links, for the device and inode that tell files apart.
 */
#include "engine/save/file_identity.h"

#include <sys/stat.h>

namespace eng {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

}  // namespace eng
