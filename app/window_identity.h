#pragma once

#include <filesystem>

namespace rr {

// The desktop entry's id (dist/io.github.recoilroad.RecoilRoad.desktop): the window's class and its icon's
// name, so that a dock shows the window as the launcher's.
inline constexpr const char* kAppId = "io.github.recoilroad.RecoilRoad";

// The installed icon for the window, found from the executable's folder as the data is
// (../share/icons/hicolor), or in a build tree the one the build rendered beside the executable; empty
// when neither is there.
std::filesystem::path WindowIconFile(const std::filesystem::path& executableFolder);

}  // namespace rr
