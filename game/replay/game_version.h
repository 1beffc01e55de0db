#pragma once

namespace rr::replay {

// The version this build writes into its replays (the project's version in CMakeLists.txt).
const char* ThisGameVersion();

}  // namespace rr::replay
