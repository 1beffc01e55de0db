/*
 * Renames a store file and its side files to a free name built from the given time, which frees
 * the old path for a fresh store. The main file moves first, then each side file that exists.
 * Every side file keeps its suffix after the new name, so SQLite still finds the set together.
 */
#include "engine/save/damaged_file.h"

#include <array>
#include <system_error>

namespace eng {
namespace {

constexpr std::array<const char*, 3> kSideSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.native() + suffix);
}

// Side files count too: a stray "-wal" under a candidate name would otherwise be overwritten, or
// be paired with the wrong database.
bool AnyExists(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        return true;
    }
    for (const char* suffix : kSideSuffixes) {
        if (std::filesystem::exists(WithSuffix(path, suffix), ec)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string DamageStamp(LocalDateTime when) {
    // ToIso gives "YYYY-MM-DDTHH:MM:SS.ffffff"; keep the digits up to the seconds.
    const std::string iso = when.ToIso();
    std::string stamp;
    // For example, "2024-05-06T07:08:09.123456" becomes "20240506-070809". Without a fraction,
    // find returns npos and the whole text is used.
    for (char c : iso.substr(0, iso.find('.'))) {
        if (c == 'T') {
            stamp += '-';
        } else if (c != '-' && c != ':') {
            stamp += c;
        }
    }
    return stamp;
}

std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& path, LocalDateTime now,
                                          std::string& error) {
    const std::string base = path.native() + ".damaged-" + DamageStamp(now);
    std::filesystem::path target = base;
    // The number is added to `base`, not to the last candidate, so the third try ends in "-3" and
    // not "-2-3".
    for (int n = 2; AnyExists(target); ++n) {
        target = base + "-" + std::to_string(n);
    }

    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        error = "cannot rename " + path.string() + " to " + target.string() + ": " + ec.message();
        return {};
    }
    for (const char* suffix : kSideSuffixes) {
        const std::filesystem::path side = WithSuffix(path, suffix);
        if (!std::filesystem::exists(side, ec)) {
            continue;
        }
        // A side file left behind would be replayed into the fresh store, so failing here fails the whole
        // move.
        std::filesystem::rename(side, WithSuffix(target, suffix), ec);
        if (ec) {
            error = "cannot rename " + side.string() + " beside " + target.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace eng
