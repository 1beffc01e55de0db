/*
 * Finds the game executable through Linux's /proc link to the running program, and makes and
 * removes the scratch folder.
 */
#include "server/server_paths.h"

#include <cstdlib>
#include <filesystem>

namespace srv {

std::string GameBesideServer() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "recoil-road").string();
}

std::string MakeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/recoil-road-server-XXXXXX";
    // mkdtemp writes the name it chose over the X's in pattern.
    return mkdtemp(pattern.data()) ? pattern : "";
}

void RemoveScratchFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace srv
