/*
 * Asks the file system first, which sees through links, then compares resolved names for files not
 * yet there.
 */
#include "engine/save/same_file.h"

#include <system_error>

namespace eng {
namespace {

std::filesystem::path WhereItLeads(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    // When resolving fails, the absolute name with its dots folded has to do.
    return ec ? std::filesystem::absolute(path, ec).lexically_normal() : resolved;
}

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec) && !ec) {
        return true;
    }
    return WhereItLeads(a) == WhereItLeads(b);
}

}  // namespace eng
