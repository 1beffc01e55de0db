#pragma once

#include <filesystem>
#include <string>

#include "engine/core/clock.h"

namespace eng {

// Moves a store file that cannot be read out of the way, together with its SQLite side files
// ("-wal", "-shm", "-journal"), to "<name>.damaged-YYYYmmdd-HHMMSS" (with "-2", "-3", ... added when that
// name is taken). Nothing is ever overwritten. Returns the new path of the main file, or an empty path
// with `error` describing what could not be moved.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& path, LocalDateTime now,
                                          std::string& error);

// "YYYYmmdd-HHMMSS" of a local date-time.
std::string DamageStamp(LocalDateTime when);

}  // namespace eng
