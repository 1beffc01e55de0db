/*
 * Maps scene names to files and builds the path at each lookup, so a root set later also applies
 * to names already entered.
 */
#include "game/flow/scene_directory.h"

#include <filesystem>

#include "engine/core/log.h"

namespace rr {

SceneDirectory::SceneDirectory(eng::Engine&)
    : files_{{kLaunch, "launch.json"}, {kPlay, "play.json"}, {kLoading, "loading.json"}} {}

void SceneDirectory::Set(std::string name, std::string file) {
    // A known name has its file replaced.
    files_[std::move(name)] = std::move(file);
}

std::optional<std::string> SceneDirectory::PathOf(std::string_view name) const {
    auto it = files_.find(name);
    if (it == files_.end()) {
        eng::Log::Error("scenes: no scene is named \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path file(it->second);
    // With the root still empty, "play.json" stays "play.json" and is found from the working
    // directory.
    return file.is_absolute() ? file.string() : (std::filesystem::path(root_) / file).string();
}

}  // namespace rr
