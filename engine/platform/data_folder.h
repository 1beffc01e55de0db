#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

// How a game finds its read-only data folder. The places, in order:
//   1. a folder chosen on the command line;
//   2. a folder named by an environment variable;
//   3. the install location, relative to the executable's folder (e.g. "../share/<game>"), so any
//      prefix works;
//   4. in a build tree only, the folder named by a note file that the build writes beside its executable
//      (never installed, so an installed executable holds no path of the machine it was built on).
// A chosen folder (1, or else 2) is the only place looked in: a wrong choice is reported, never passed
// over for another copy of the data. A folder counts when it holds `marker`.
struct DataSearch {
    std::string chosen;                   // from the command line; empty: not chosen
    std::string chosenBy;                 // the flag that chooses, for messages, e.g. "--data"
    std::string environmentVariable;      // e.g. "RECOIL_ROAD_DATA"
    std::filesystem::path installFolder;  // relative to the executable's folder
    std::string buildTreeNote;            // file name beside the executable; its first line names the folder
    std::string marker;                   // a file every data folder holds, e.g. "play.json"
};

// What the running platform tells the search. A browser build preloads its data into its virtual file
// system and either chooses the folder or lets the executable's folder ("/") lead to the install location.
struct PlatformFacts {
    std::function<std::optional<std::string>(const std::string& name)> environment;
    std::filesystem::path executableFolder;  // empty: unknown
};

// This process's environment and the folder SDL reports for its executable.
PlatformFacts CurrentPlatformFacts();

struct DataFolder {
    std::optional<std::filesystem::path> folder;  // absolute; empty when no place holds the data
    std::string problem;  // when there is no folder: one line naming every place looked in and why not
};

DataFolder FindDataFolder(const DataSearch& search, const PlatformFacts& facts);

}  // namespace eng
