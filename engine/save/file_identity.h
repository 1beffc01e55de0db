#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace eng {

// Which file a name leads to, as the system tells them apart: two names with one identity are one file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file `path` names now; nothing when it names none.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace eng
