/*
 * Finds the folder that holds the game's data, or explains in one line why none was found.
 * PlacesOf turns the settings and platform facts into an ordered list of places; FindDataFolder
 * makes each path absolute, tests it with Unfit, returns the first that fits and gathers the
 * reasons against the others. The environment and executable folder come in through PlatformFacts,
 * which CurrentPlatformFacts fills for the running process.
 */
#include "engine/platform/data_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path Absolute(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    // If the absolute path cannot be had, the given one is normalised instead.
    // "/opt/bin/../share/" becomes "/opt/share/" and then loses its last slash; the root "/" has
    // no relative part and stays whole.
    const fs::path normal = (error ? path : absolute).lexically_normal();
    // "a/b/" names the folder "a/b".
    return normal.has_filename() || !normal.has_relative_path() ? normal : normal.parent_path();
}

// Why `folder` does not hold the data; nothing when it does.
std::optional<std::string> Unfit(const fs::path& folder, const std::string& marker) {
    // The overloads taking an error code report failure through it, so an unreadable path becomes
    // a reason in the message, not an exception.
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) {
        return "no such folder";
    }
    if (!fs::is_directory(status)) {
        return "not a folder";
    }
    if (!fs::is_regular_file(folder / marker, error)) {
        return "no " + marker + " in it";
    }
    return std::nullopt;
}

// The folder named by the first line of the build tree's note; nothing beside an installed executable.
std::optional<fs::path> BuildTreeFolder(const fs::path& note) {
    std::ifstream file(note);
    std::string line;
    if (!file || !std::getline(file, line)) {
        return std::nullopt;
    }
    // getline keeps the carriage return of a Windows line ending, which would become part of the
    // folder's name.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    if (line.empty()) {
        return std::nullopt;
    }
    const fs::path folder(line);
    // A relative folder counts from the note's own folder, not from the working directory.
    return folder.is_absolute() ? folder : note.parent_path() / folder;
}

// A place to look in: a folder, or why there is none (an unknown executable folder, not a build tree).
struct Place {
    std::optional<fs::path> folder;
    std::string origin;
    std::string absent;
};

std::vector<Place> PlacesOf(const DataSearch& search, const PlatformFacts& facts,
                            const std::optional<std::string>& variable) {
    if (!search.chosen.empty()) {
        return {{search.chosen, search.chosenBy, {}}};
    }
    // A variable that is set but empty counts as not set.
    if (variable && !variable->empty()) {
        return {{*variable, search.environmentVariable, {}}};
    }
    // With an empty folder the paths below would be relative, and Absolute would resolve them
    // against the working directory.
    if (facts.executableFolder.empty()) {
        return {{std::nullopt, "the install location", "the executable's folder is unknown"}};
    }
    const fs::path note = facts.executableFolder / search.buildTreeNote;
    return {{facts.executableFolder / search.installFolder, "the install location", {}},
            {BuildTreeFolder(note), "the build tree", "none, no " + Absolute(note).string()}};
}

}  // namespace

PlatformFacts CurrentPlatformFacts() {
    PlatformFacts facts;
    facts.environment = [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // SDL returns null when it cannot tell; the folder then stays empty, meaning unknown. The
    // string is the caller's to free.
    if (char* base = SDL_GetBasePath()) {
        facts.executableFolder = base;
        SDL_free(base);
    }
    return facts;
}

DataFolder FindDataFolder(const DataSearch& search, const PlatformFacts& facts) {
    // Calling an empty std::function throws, so facts without an environment count as having no
    // variable.
    const std::optional<std::string> variable =
        facts.environment ? facts.environment(search.environmentVariable) : std::nullopt;
    DataFolder found;
    std::string looked;
    for (const Place& place : PlacesOf(search, facts, variable)) {
        looked += looked.empty() ? "" : "; ";
        if (!place.folder) {
            looked += place.origin + ": " + place.absent;
            continue;
        }
        const fs::path folder = Absolute(*place.folder);
        if (auto unfit = Unfit(folder, search.marker)) {
            looked += folder.string() + " (" + place.origin + "): " + *unfit;
            continue;
        }
        found.folder = folder;
        return found;
    }
    found.problem = "no game data (a folder holding " + search.marker + ") was found; looked in " + looked;
    // The hint is added only when neither way of choosing a folder was used.
    if (search.chosen.empty() && !(variable && !variable->empty())) {
        found.problem +=
            ". " + search.chosenBy + " DIR or " + search.environmentVariable + " names the folder";
    }
    return found;
}

}  // namespace eng
