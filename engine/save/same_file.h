#pragma once

#include <filesystem>

namespace eng {

// True when the two names reach one file: the same name spelled another way (`sub/../p.db`), a symbolic
// link to it or to a folder on its way, or a hard link. A name whose file does not exist yet is compared
// by where it would be created.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace eng
