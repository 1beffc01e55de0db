#pragma once

#include <cstdint>
#include <string>

namespace rr::replay {

// A hash of the scene files (*.json) of the data folder, by name in byte order and content: two processes
// with the same hash build their worlds from the same data. 0 when the folder cannot be read.
uint64_t SceneDataHash(const std::string& dataFolder);

}  // namespace rr::replay
