/*
 * Finds the window's icon by trying the installed theme folder first, then the build tree's.
 */
#include "app/window_identity.h"

#include <string>

namespace rr {

std::filesystem::path WindowIconFile(const std::filesystem::path& executableFolder) {
    if (executableFolder.empty()) {
        return {};
    }
    const std::filesystem::path icon =
        std::filesystem::path("64x64") / "apps" / (std::string(kAppId) + ".png");
    for (const std::filesystem::path& theme :
         {executableFolder / ".." / "share" / "icons" / "hicolor", executableFolder / "dist" / "icons"}) {
        std::error_code error;
        // With an error code passed, a missing or unreadable path counts as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(theme / icon, error)) {
            return (theme / icon).lexically_normal();
        }
    }
    return {};
}

}  // namespace rr
