/*
 * Folds the name and the bytes of each .json file directly inside a folder into one FNV hash,
 * which ties a replay to the scene data it was recorded with.
 */
#include "game/replay/scene_hash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/replay/fnv_hash.h"

namespace rr::replay {

uint64_t SceneDataHash(const std::string& dataFolder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        return 0;
    }
    // Directory iteration has no fixed order, and the hash depends on the order of its input.
    std::sort(files.begin(), files.end());
    uint64_t hash = kFnvOffset;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        hash = FnvAdd(hash, file.filename().string());
        hash = FnvAdd(hash, text);
    }
    return hash;
}

}  // namespace rr::replay
